#include "parents/LanguageScene.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

constexpr auto N_ = &Language::N_;
using SettingsRows::kTitleTop;
using SettingsRows::unit;

constexpr const char* kTitle = N_("Language");
constexpr const char* kFollowSystem = N_("Same as this device");
// x offsets from the centre in picture pixels: the title's left edge, the
// minus button, the choice, the plus button.
constexpr float kTitleX = -345, kMinusX = -130, kValueX = 100, kPlusX = 330;
// The widest choice between the buttons; a longer name is drawn smaller.
constexpr float kValueWidth = 380;
constexpr float kRowShare = 1;
constexpr float kRowTop = 0.75f;  // of the background's height, below its title

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

int choices() {
    return static_cast<int>(Language::all().size()) + 1;  // "same as this device" first
}

std::string choiceName(int choice) {
    if (choice == 0) return Language::tr(kFollowSystem);
    return Language::all()[choice - 1].native;
}

}  // namespace

engine::Ptr<engine::Scene> LanguageScene::createScene() {
    return engine::Scene::createFor<LanguageScene>();
}

bool LanguageScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);

    auto m = engine::Menu::create();
    m->setName("language_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });
    buildRow(bg->getBoundingBox());
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void LanguageScene::buildRow(const engine::Rect& background) {
    // Centred, unless a short screen would bring it up to the title.
    const float y = std::min(H / 2, background.minY() + kRowTop * background.size.height);
    SettingsRows::addLabel(*this, Language::tr(kTitle), "language_label", W / 2 + unit(kTitleX), y,
                           kRowShare);
    const float scale = SettingsRows::kButtonScale * kRowShare;
    SettingsRows::addButton(*menu_, SettingsRows::kMinusPicture, "language_minus",
                            {W / 2 + unit(kMinusX), y}, scale, [this] { bn_language_tapped(-1); });
    SettingsRows::addButton(*menu_, SettingsRows::kPlusPicture, "language_plus",
                            {W / 2 + unit(kPlusX), y}, scale, [this] { bn_language_tapped(1); });
    engine::Label* value =
        SettingsRows::addValue(*this, choiceName(settings().language), "language_value",
                               W / 2 + unit(kValueX), y, kRowShare);
    const float width = value->getContentSize().width;
    if (width > unit(kValueWidth)) value->setScale(unit(kValueWidth) / width);
}

void LanguageScene::bn_language_tapped(int step) {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings& s = settings();
    s.set(engine::Settings::Key::Language, (s.language + step + choices()) % choices());
    s.save(d->store(), engine::Settings::Key::Language);
    // The grown-up's choice now stands over this run's --lang.
    d->setLanguageOverride("");
    SceneKit::playEffect(SceneKit::kButtonSound);
    // Rebuilt at once (the screen's factory loads the new catalogue), so no
    // word of the old language stays.
    d->replaceScene(Screens::languages(), 0);
}

void LanguageScene::bn_close_tapped() {
    SceneKit::quiet(*this);
    menu_->setEnabled(false);
    ParentsPage::fadeToPage(&Screens::settings, 1.0f);
}

}  // namespace gloomberry
