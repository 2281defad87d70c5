#include "menus/GoodnightScene.h"

#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"

namespace gloomberry {
namespace {

constexpr const char* kScreenName = "SCREEN: GOODNIGHT";
constexpr const char* kCategory = "GOODNIGHT";

// The main menu's night sky, dimmed: the colour every picture is drawn with.
constexpr const char* kSkyPicture = "mainMenu/bg_1.png";
constexpr engine::Color3B kDim{90, 90, 140};
constexpr engine::Color3B kTextColour{200, 200, 235};

// Soft music, quietly (the menus play theirs at full volume).
constexpr const char* kMusic = "audio/bg_instru_4.mp3";
constexpr float kMusicVolume = 0.3f;
constexpr float kMenuMusicVolume = 1.0f;

// Wendle in the middle, a little below the centre, with her Zs beside her
// head: sleepy, and yawning with her mouth wide open while she stretches.
constexpr const char* kSleepyPicture = "mainMenu/wendle_sleepy.png";
constexpr const char* kYawnPicture = "mainMenu/wendle_yawn.png";
constexpr engine::Vec2 kWendleAt{0.5f, 0.42f};  // in shares of the visible size
constexpr float kWendleHeight = 0.5f;           // of the visible height

// A yawn: she stretches up slowly, holds it, and sinks back to her height;
// then a rest before the next. Calm mode takes them slower.
constexpr float kYawnStretch = 1.12f, kYawnSquash = 0.94f;
constexpr double kYawnUp = 1.4, kYawnHold = 0.8, kYawnDown = 1.6, kYawnRest = 4.0;
constexpr double kFirstYawn = 1.0;

constexpr const char* kZzz = "z Z z";
constexpr float kZzzSize = 40;     // at a visible width of 1080
constexpr float kZzzRise = 0.08f;  // of the visible height, each yawn
constexpr int kZzzOpacity = 200;

constexpr const char* kGoodnightText = Language::N_("Good night!");
constexpr float kTextSize = 56;  // at a visible width of 1080
constexpr float kTextHeight = 0.86f;
constexpr float kReferenceWidth = 1080;
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";

// The grown-ups' corner: the main menu's info button, top left.
constexpr const char* kCornerPicture = "mainMenu/bn_info.png";
constexpr int kSceneryZ = 1, kWendleZ = 2, kCornerZ = 10;

constexpr const char* kDayCheck = "day";
constexpr float kDayCheckSeconds = 5.0f;
constexpr float kMenuFadeSeconds = 1.0f;

}  // namespace

engine::Ptr<engine::Scene> GoodnightScene::createScene() {
    return engine::Scene::createFor<GoodnightScene>();
}

bool GoodnightScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(kScreenName);
    SceneKit::restartMusic(kMusic);
    engine::Director::getInstance()->audio().setBackgroundMusicVolume(kMusicVolume);
    buildScenery();
    buildWendle();
    buildCorner();
    lock_.build(
        *this, visible, [this] { fn_moreTime(); }, kCategory);
    // The back key has nowhere to go; kiosk mode's close request asks the lock.
    SceneKit::addKeyListener(*this, {}, [this] { bn_grownups_tapped(); });
    schedule([this](float) { fn_checkDay(); }, kDayCheckSeconds, kDayCheck);
    return true;
}

void GoodnightScene::buildScenery() {
    auto sky = engine::Sprite::create(kSkyPicture);
    sky->setName("sky");
    sky->setPosition(W / 2, H / 2);
    sky->setColor(kDim);
    // Covers the visible area whatever its shape.
    const engine::Size s = sky->getContentSize();
    if (s.width > 0 && s.height > 0) sky->setScale(std::max(W / s.width, H / s.height));
    add(sky, kSceneryZ);

    const float share = W / kReferenceWidth;
    auto text = engine::Label::createWithTTF(Language::tr(kGoodnightText), kFont, kTextSize * share,
                                             {}, engine::TextHAlign::Center);
    text->setName("goodnight_text");
    text->setColor(kTextColour);
    text->setPosition(W / 2, H * kTextHeight);
    add(text, kWendleZ);
}

void GoodnightScene::buildWendle() {
    auto wendle = engine::Sprite::create(kSleepyPicture);
    wendle->setName("wendle");
    wendle->setColor(kDim);
    const float h = wendle->getContentSize().height;
    if (h > 0) wendle->setScale(kWendleHeight * H / h);
    wendle->setPosition(W * kWendleAt.x, H * kWendleAt.y);
    wendle_ = add(wendle, kWendleZ);

    const engine::Rect box = wendle_->getBoundingBox();
    auto zzz = engine::Label::createWithTTF(kZzz, kFont, kZzzSize * W / kReferenceWidth, {},
                                            engine::TextHAlign::Center);
    zzz->setName("zzz");
    zzz->setColor(kTextColour);
    zzz->setOpacity(0);
    zzz->setPosition(box.maxX(), box.maxY());
    zzz_ = add(zzz, kWendleZ);

    wendle_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstYawn), SceneKit::call([this] { fn_yawn(); })}));
}

void GoodnightScene::buildCorner() {
    auto corner = engine::MenuItemImage::create(kCornerPicture, kCornerPicture,
                                                [this](engine::Node*) { bn_grownups_tapped(); });
    corner->setName("grownups");
    const engine::Size size = corner->getContentSize();
    corner->setPosition(size.width / 2, H - size.height / 2);
    auto menu = engine::Menu::create();
    menu->setName("grownups_menu");
    menu->setPosition(0, 0);
    grownups_ = menu->addItem(corner);
    add(menu, kCornerZ);
}

// --- steps ---------------------------------------------------------------------------

void GoodnightScene::fn_yawn() {
    const double slow = SceneKit::calmSlowing();
    const float sx = wendle_->getScaleX(), sy = wendle_->getScaleY();
    wendle_->runAction(engine::Sequence::create({
        SceneKit::call([this] { wendle_->setTexture(kYawnPicture); }),
        engine::ScaleTo::create(kYawnUp * slow, sx * kYawnSquash, sy * kYawnStretch),
        engine::DelayTime::create(kYawnHold * slow),
        SceneKit::call([this] { wendle_->setTexture(kSleepyPicture); }),
        engine::ScaleTo::create(kYawnDown * slow, sx, sy),
        engine::DelayTime::create(kYawnRest * slow),
        SceneKit::call([this] { fn_yawn(); }),
    }));
    const engine::Vec2 at = zzz_->getPosition();
    zzz_->runAction(engine::Sequence::create({
        engine::Place::create(at),
        engine::Spawn::create(
            {engine::FadeTo::create(kYawnUp * slow, kZzzOpacity),
             engine::MoveBy::create((kYawnUp + kYawnHold + kYawnDown) * slow, {0, kZzzRise * H})}),
        engine::FadeOut::create(kYawnRest * slow / 2),
        engine::Place::create(at),
    }));
}

void GoodnightScene::bn_grownups_tapped() {
    if (leaving_) return;
    lock_.open(ParentLock::Requester::MoreTime);
}

void GoodnightScene::fn_moreTime() {
    PlayTime& clock = GameApplication::getDelegate()->playTime();
    clock.giveMoreTime();
    engine::log("Play time: %d more minutes today",
                engine::Director::getInstance()->settings().playTimeMinutes);
    leave();
}

void GoodnightScene::fn_checkDay() {
    if (!GameApplication::getDelegate()->playTime().isUp()) {
        engine::log("Play time: a new day");
        leave();
    }
}

void GoodnightScene::leave() {
    if (leaving_) return;
    leaving_ = true;
    unschedule(kDayCheck);
    grownups_->setVisible(false);
    engine::Director::getInstance()->audio().setBackgroundMusicVolume(kMenuMusicVolume);
    SceneKit::fadeTo(Screens::mainMenu(), kMenuFadeSeconds);
}

}  // namespace gloomberry
