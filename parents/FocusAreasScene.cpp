/*
 * Builds a page whose single background sprite changes its texture to suit the area picked from a
 * ring of six buttons. Each button's handler passes its number to fn_showArea, which swaps the
 * picture and moves the highlight, so no separate record of the current area is kept. The
 * background must come first, because the ring is laid out from its box, and the highlights must
 * exist before init hides all but the first. The corner buttons and the back key leave the page or
 * open the privacy policy.
 */
#include "parents/FocusAreasScene.h"

#include <string>

#include "engine/Director.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"
#include "parents/ParentsPage.h"

namespace gloomberry {
namespace {

struct Area {
    const char* background;
    const char* button;   // normal picture
    const char* pressed;  // pressed picture, and the highlight's
    float fx, fy;         // place: (W/2 + fx·bw, H/2 + fy·bh) on the background's box
};

// Row i belongs to area i + 1, and init, the button names, the handler list and fn_showArea all
// rely on that order. The offsets are shares of the background's box, so the ring keeps its shape
// when the picture is drawn larger or smaller.
constexpr Area kAreaTable[FocusAreasScene::kAreas] = {
    {"0_moreSection/bgs/bg_focusArea_1.png", "0_moreSection/buttons/bn_focusArea_1_0.png",
     "0_moreSection/buttons/bn_focusArea_1_1.png", -0.18f, 0.322f},
    {"0_moreSection/bgs/bg_focusArea_2.png", "0_moreSection/buttons/bn_focusArea_2_0.png",
     "0_moreSection/buttons/bn_focusArea_2_1.png", 0.18f, 0.322f},
    {"0_moreSection/bgs/bg_focusArea_3.png", "0_moreSection/buttons/bn_focusArea_3_0.png",
     "0_moreSection/buttons/bn_focusArea_3_1.png", 0.306f, 0.0f},
    {"0_moreSection/bgs/bg_focusArea_4.png", "0_moreSection/buttons/bn_focusArea_4_0.png",
     "0_moreSection/buttons/bn_focusArea_4_1.png", 0.18f, -0.322f},
    {"0_moreSection/bgs/bg_focusArea_5.png", "0_moreSection/buttons/bn_focusArea_5_0.png",
     "0_moreSection/buttons/bn_focusArea_5_1.png", -0.18f, -0.322f},
    {"0_moreSection/bgs/bg_focusArea_6.png", "0_moreSection/buttons/bn_focusArea_6_0.png",
     "0_moreSection/buttons/bn_focusArea_6_1.png", -0.306f, 0.0f},
};

// The top of the "Focus areas" title drawn in every area's background, in
// shares of the picture's height from its bottom.
constexpr float kTitleTop = 0.845f;
constexpr const char* kMorePicture = "0_moreSection/buttons/bn_more.png";
constexpr int kAreaMenuZ = 10;
constexpr float kFadeSeconds = 1.0f;
constexpr engine::Color3B kToCatalogueColour{0, 165, 249};

}  // namespace

engine::Ptr<engine::Scene> FocusAreasScene::createScene() {
    return engine::Scene::createFor<FocusAreasScene>();
}

bool FocusAreasScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    // Created before the area menu, which reads background_ to place its buttons.
    background_ = ParentsPage::addBackground(*this, kAreaTable[0].background);
    ParentsPage::keepTitleOnScreen(*background_, kTitleTop);
    buildCornerMenu();
    buildAreaMenu();
    ParentsPage::addSettingsButton(*this);
    // Starts at 1 so that area 1 keeps its highlight, matching the kAreaTable[0] picture loaded
    // above.
    for (int i = 1; i < kAreas; ++i) areaHighlights_[i]->setVisible(false);
    fn_checkRateSystem();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void FocusAreasScene::buildCornerMenu() {
    corner_ =
        ParentsPage::addCornerMenu(*this, kMorePicture, "more",
                                   {[this] { bn_privacy_tapped(); }, [this] { bn_more_tapped(); },
                                    [this] { bn_close_tapped(); }});
}

void FocusAreasScene::buildAreaMenu() {
    // Kept in table order: handlers[i] must show area i + 1, or a button would light up another
    // one's highlight.
    void (FocusAreasScene::*const handlers[kAreas])() = {
        &FocusAreasScene::bn_focusArea_1_tapped, &FocusAreasScene::bn_focusArea_2_tapped,
        &FocusAreasScene::bn_focusArea_3_tapped, &FocusAreasScene::bn_focusArea_4_tapped,
        &FocusAreasScene::bn_focusArea_5_tapped, &FocusAreasScene::bn_focusArea_6_tapped};
    // The bounding box carries the sprite's scale, so the ring fits the picture as drawn. With a
    // box 1000 wide, area 3 sits 306 to the right of the screen's centre and area 6 306 to the
    // left.
    const engine::Size b = background_->getBoundingBox().size;
    auto menu = engine::Menu::create();
    menu->setName("area_menu");
    menu->setPosition(0, 0);
    areaMenu_ = add(std::move(menu), kAreaMenuZ);
    for (int i = 0; i < kAreas; ++i) {
        const Area& area = kAreaTable[i];
        const int n = i + 1;
        // The member pointer is copied into the lambda, since the handlers array is gone by the
        // time a button is tapped.
        auto button = engine::MenuItemImage::create(
            area.button, area.pressed, [this, h = handlers[i]](engine::Node*) { (this->*h)(); });
        button->setName("area_" + std::to_string(n));
        button->setPosition(W / 2 + area.fx * b.width, H / 2 + area.fy * b.height);
        areaButtons_[i] = areaMenu_->addItem(std::move(button));
        SceneKit::keepOnScreen({areaButtons_[i]}, {W, H});

        auto highlight = engine::Sprite::create(area.pressed);
        highlight->setName("highlight_" + std::to_string(n));
        const engine::Size s = areaButtons_[i]->getContentSize();
        // A child is placed in its parent's own coordinates, so half the button's content size
        // centres the highlight on it, and the highlight follows the button wherever that is
        // moved.
        highlight->setPosition(s.width / 2, s.height / 2);
        areaHighlights_[i] = areaButtons_[i]->add(std::move(highlight));
    }
}

// --- handlers ------------------------------------------------------------------

// One handler per area button, by the buttons' fixed names; each forwards to
// fn_showArea with its number.
void FocusAreasScene::bn_focusArea_1_tapped() {
    fn_showArea(1);
}
void FocusAreasScene::bn_focusArea_2_tapped() {
    fn_showArea(2);
}
void FocusAreasScene::bn_focusArea_3_tapped() {
    fn_showArea(3);
}
void FocusAreasScene::bn_focusArea_4_tapped() {
    fn_showArea(4);
}
void FocusAreasScene::bn_focusArea_5_tapped() {
    fn_showArea(5);
}
void FocusAreasScene::bn_focusArea_6_tapped() {
    fn_showArea(6);
}

// Takes the 1-based number, which has to be 1 to kAreas as it is not checked here. For area 4 it
// loads kAreaTable[3] and shows only areaHighlights_[3]; one pass over all six hides the previous
// highlight without having to know which it was.
void FocusAreasScene::fn_showArea(int area) {
    SceneKit::playEffect(SceneKit::kButtonSound);
    background_->setTexture(kAreaTable[area - 1].background);
    for (int i = 0; i < kAreas; ++i) areaHighlights_[i]->setVisible(i == area - 1);
}

void FocusAreasScene::bn_privacy_tapped() {
    ParentsPage::openPrivacyPolicy();
}

void FocusAreasScene::bn_more_tapped() {
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::catalogue(), kFadeSeconds, kToCatalogueColour);
}

void FocusAreasScene::bn_close_tapped() {
    ParentsPage::closeToMainMenu(corner_);
}

void FocusAreasScene::fn_checkRateSystem() {
    // No rate-us request exists in this app, so a due one has nothing to ask.
    ParentsPage::checkRateSystem(StoredKeys::kRateUs);
}

}  // namespace gloomberry
