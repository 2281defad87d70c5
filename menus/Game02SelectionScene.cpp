/*
 * Builds a picker screen from a table of picture buttons and turns a tap into a number for the
 * next screen. init() adds the background before the menu, because the buttons are placed in
 * shares of its size, and then starts the delayed question. Each theme button calls its own small
 * handler, and all four handlers meet in chooseTheme(), which stores the number in the application
 * delegate before it asks for the fade. The back button and the back key share bn_back_tapped().
 */
#include "menus/Game02SelectionScene.h"

#include <string>

#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "kit/AdPacing.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/VoiceCaption.h"

namespace gloomberry {
namespace {

constexpr const char* kScreenName = "GAME 02 SELECTION";
constexpr const char* kBackground = "game_2/2_bg.png";
constexpr const char* kQuestion = "audio/qn_7_1.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr double kQuestionDelay = 1.0;
constexpr float kFadeSeconds = 1.0f;

struct ThemeButton {
    const char* normal;
    const char* pressed;
    float x, y;  // offsets from the middle, in widths and heights of the background
    const char* logLine;
    const char* action;
    void (Game02SelectionScene::*handler)();
};

// Row order matters: buildMenu() names row i "theme_" plus i + 1, and chooseTheme() reads row
// theme - 1. The ghost, at index 1, therefore needs the handler that passes 2; moving a row
// without changing its number would log a different theme from the one tapped.
constexpr ThemeButton kThemes[] = {
    {"game_2/bn_1_1.png", "game_2/bn_1_2.png", -0.184f, 0.137f, "1 - pumpkin", "PUMPKIN tapped",
     &Game02SelectionScene::bn_1_tapped},
    {"game_2/bn_2_1.png", "game_2/bn_2_2.png", -0.175f, -0.22f, "2 - ghost", "GHOST tapped",
     &Game02SelectionScene::bn_2_tapped},
    {"game_2/bn_3_1.png", "game_2/bn_3_2.png", 0.182f, 0.13f, "3 - cake", "CAKE tapped",
     &Game02SelectionScene::bn_3_tapped},
    {"game_2/bn_4_1.png", "game_2/bn_4_2.png", 0.182f, -0.211f, "4 - spider", "SPIDER tapped",
     &Game02SelectionScene::bn_4_tapped},
};

}  // namespace

engine::Ptr<engine::Scene> Game02SelectionScene::createScene() {
    return engine::Scene::createFor<Game02SelectionScene>();
}

bool Game02SelectionScene::init() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    W = visible.width;
    H = visible.height;
    Analytics::logScreen(kScreenName);
    director->audio().setBackgroundMusicVolume(kMusicVolume);
    AdPacing::setUp(AdPacing::kThemePicker);

    auto background = add(engine::Sprite::create(kBackground), 1);
    background->setName("background");
    background->setPosition(W / 2, H / 2);
    const engine::Size B = background->getBoundingBox().size;
    buildMenu(B.width, B.height);

    // The wait runs as an action on this layer, which is what lets chooseTheme() cancel it.
    runAction(engine::Sequence::create({engine::DelayTime::create(kQuestionDelay),
                                        engine::CallFunc::create([this] { fn_playQn(); })}));
    SceneKit::addKeyListener(*this, [this] { bn_back_tapped(); });
    return true;
}

// One menu holds back and the four themes, as SceneKit's back-button menu.
void Game02SelectionScene::buildMenu(float Bw, float Bh) {
    // The themes join the menu that already holds back. The cast is unchecked, so back's direct
    // parent has to be an engine::Menu.
    engine::MenuItemImage* back = SceneKit::addBackButton(*this, 10, [this] { bn_back_tapped(); });
    auto* menu = static_cast<engine::Menu*>(back->getParent());
    menu->setName("menu");
    // The count has to match kThemes: a fifth row would get no button.
    for (int i = 0; i < 4; ++i) {
        const ThemeButton& theme = kThemes[i];
        auto button = engine::MenuItemImage::create(
            theme.normal, theme.pressed,
            [this, handler = theme.handler](engine::Node*) { (this->*handler)(); });
        button->setName("theme_" + std::to_string(i + 1));
        // Offsets scale with the background, not the visible area, so buttons stay on their spots
        // in the picture. With W = 1000 and Bw = 1200, the pumpkin's x is 500 - 0.184 · 1200 =
        // 279.2.
        button->setPosition(W / 2 + theme.x * Bw, H / 2 + theme.y * Bh);
        SceneKit::keepOnScreen({menu->addItem(button)}, {W, H});
    }
}

void Game02SelectionScene::fn_playQn() {
    VoiceCaption::speak(*this, kQuestion);
}

void Game02SelectionScene::bn_1_tapped() {
    chooseTheme(1);
}
void Game02SelectionScene::bn_2_tapped() {
    chooseTheme(2);
}
void Game02SelectionScene::bn_3_tapped() {
    chooseTheme(3);
}
void Game02SelectionScene::bn_4_tapped() {
    chooseTheme(4);
}

// theme is used as an index without a range check, so callers must pass 1 to 4.
void Game02SelectionScene::chooseTheme(int theme) {
    const ThemeButton& row = kThemes[theme - 1];
    engine::log("%s", row.logLine);
    Analytics::logEvent(kScreenName, row.action, "", 0);
    // A question not yet voiced must not start over the decoration game.
    stopAllActions();
    unscheduleAllCallbacks();
    // Stored before the fade is requested, so the number is in place for the decoration game.
    GameApplication::getDelegate()->stageCounter = theme;
    SceneKit::fadeTo(Screens::game02(), kFadeSeconds);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void Game02SelectionScene::bn_back_tapped() {
    SceneKit::quiet(*this);
    SceneKit::fadeTo(Screens::picker(), kFadeSeconds);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

}  // namespace gloomberry
