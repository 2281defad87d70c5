#include "games/Game02Scene.h"

#include "engine/Action.h"
#include "engine/Menu.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

struct Theme {
    // Picture numbers of box 1, 2, 3 ("game_2/box_%da.png", trays "game_2/box_%db.png").
    std::array<int, 3> boxPictures;
    // The scale of each piece on its tray, in id order 11 … 33.
    std::array<float, 9> trayScales;
};

// Themes 1 pumpkin, 2 ghost, 3 cake, 4 spider.
constexpr Theme kThemes[] = {
    {{3, 2, 1}, {0.35f, 0.35f, 0.35f, 1.0f, 1.0f, 1.0f, 0.35f, 0.35f, 0.35f}},
    {{3, 1, 2}, {0.55f, 0.55f, 0.55f, 0.5f, 0.8f, 0.9f, 0.8f, 0.8f, 0.8f}},
    {{2, 3, 1}, {0.25f, 0.25f, 0.25f, 0.65f, 0.9f, 0.9f, 0.7f, 0.6f, 0.7f}},
    {{2, 3, 1}, {0.75f, 0.8f, 0.8f, 0.9f, 0.9f, 0.9f, 1.0f, 1.0f, 1.0f}},
};
constexpr int kSpider = 4;

constexpr const char* kBackground = "game_2/bg_%d_1.png";
constexpr const char* kObject = "game_2/bg_%d_2.png";
constexpr const char* kSpiderObject = "game_2/bg_4_2_2.png";
constexpr const char* kSpiderObjectTop = "game_2/bg_4_2_1.png";
constexpr const char* kIcons[] = {"game_2/c%d_1.png", "game_2/c%d_2.png", "game_2/c%d_3.png"};
constexpr const char* kBoxPicture = "game_2/box_%da.png";
constexpr const char* kTrayPicture = "game_2/box_%db.png";
constexpr const char* kPiecePictures[] = {
    "game_2/%d_1_1.png", "game_2/%d_1_2.png", "game_2/%d_1_3.png",
    "game_2/%d_2_1.png", "game_2/%d_2_2.png", "game_2/%d_2_3.png",
    "game_2/%d_3_1.png", "game_2/%d_3_2.png", "game_2/%d_3_3.png"};
constexpr const char* kTickPicture = "common/bn_tick.png";

constexpr const char* kGrabSound = "audio/drop_touch.mp3";
constexpr const char* kPlacedSound = "audio/drop_right.mp3";
constexpr const char* kReturnSound = "audio/drop_wrong.mp3";
constexpr const char* kCameraSound = "audio/camera.mp3";

// Layout factors of the play nodes.
constexpr float kSpiderDrop = 0.3f;  // the spider below the centre, in its heights
constexpr float kBoxRaise = 0.5f;    // box 2 above the centre, in box heights
constexpr float kBoxInset = 0.6f;    // box 2 left of the right edge, in box widths
constexpr float kBoxStep = 1.1f;     // boxes 1 and 3 above and below box 2, in box heights
constexpr float kTrayStep = 1.1f;    // trays left of their boxes, in box widths

// z-orders.
constexpr int kBackgroundZ = 1;
constexpr int kObjectZ = 2;
constexpr int kTrayZ = 3;
constexpr int kPieceZ = 4;
constexpr int kDraggedZ = 10;
constexpr int kIconZ = 11;
constexpr int kCharacterAZ = 13;
constexpr int kCharacterBZ = 14;

constexpr float kBeforeReward = 2.0f;

std::string pieceName(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

}  // namespace

engine::Ptr<engine::Scene> Game02Scene::createScene() {
    return engine::Scene::createFor<Game02Scene>();
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void Game02Scene::buildContent() {
    loadRufoAndWendle();
    readTheme();
    makeBoxButtons();

    auto bg = engine::Sprite::create(SceneKit::nameOf(kBackground, theme_));
    bg->setName("bg");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), kBackgroundZ);
    setBackdrop(background_);
    buildObject();
}

// The theme comes from the picker; anything else (a scene opened another way)
// reads as the pumpkin rather than indexing past the tables.
void Game02Scene::readTheme() {
    const int stage = GameApplication::getDelegate()->stageCounter;
    theme_ = stage >= 1 && stage <= 4 ? stage : 1;
    openCategory_ = 1;
    const Theme& t = kThemes[theme_ - 1];
    boxPictures_ = t.boxPictures;
    trayScales_ = t.trayScales;
}

void Game02Scene::makeBoxButtons() {
    void (Game02Scene::*handlers[])() = {&Game02Scene::bn_box1_tapped, &Game02Scene::bn_box2_tapped,
                                         &Game02Scene::bn_box3_tapped};
    for (size_t n = 0; n < 3; ++n) {
        const std::string picture = SceneKit::nameOf(kBoxPicture, boxPictures_[n]);
        auto handler = handlers[n];
        boxItems_[n] = engine::MenuItemImage::create(
            picture, picture, [this, handler](engine::Node*) { (this->*handler)(); });
        boxItems_[n]->setName(pieceName("box_", static_cast<int>(n) + 1));
    }
}

void Game02Scene::buildObject() {
    const float box1Width = boxItems_[0]->getContentSize().width;
    auto object = engine::Sprite::create(theme_ == kSpider ? std::string(kSpiderObject)
                                                           : SceneKit::nameOf(kObject, theme_));
    object->setName("object");
    object->setKeyTarget(true);  // where a carried piece goes down
    const float drop = theme_ == kSpider ? object->getContentSize().height * kSpiderDrop : 0;
    object->setPosition(W / 2, H / 2 - drop);
    object->setPositionX(W / 2 - box1Width);
    object_ = add(std::move(object), kObjectZ);
    if (theme_ != kSpider) return;

    auto top = engine::Sprite::create(kSpiderObjectTop);
    top->setName("object_top");
    top->setPosition(object_->getPositionX(),
                     object_->getPositionY() + object_->getContentSize().height / 2);
    objectTop_ = add(std::move(top), kObjectZ);
}

void Game02Scene::buildAfterBackButton() {
    placeBoxButtons();
    buildIcons();
    buildTrays();
    buildPieces();
}

void Game02Scene::placeBoxButtons() {
    auto* menu = static_cast<engine::Menu*>(backButton()->getParent());
    const engine::Size box2 = boxItems_[1]->getContentSize();
    const float x = W - box2.width * kBoxInset;
    const float y2 = H / 2 + box2.height * kBoxRaise;
    const float step = box2.height * kBoxStep;
    boxItems_[1]->setPosition(x, y2);
    boxItems_[0]->setPosition(x, y2 + step);
    boxItems_[2]->setPosition(x, y2 - step);
    // The column moves as one: a box moved alone would come to lie over its neighbour.
    engine::Node* const column[] = {boxItems_[0].get(), boxItems_[1].get(), boxItems_[2].get()};
    SceneKit::keepGroupOnScreen(column, {W, H});
    for (size_t n : {1, 0, 2}) boxes_[n] = menu->addItem(std::move(boxItems_[n]));

    auto tick = engine::MenuItemImage::create(kTickPicture, kTickPicture,
                                              [this](engine::Node*) { bn_tick_tapped(); });
    tick->setName("tick");
    const engine::MenuItemImage* box3 = boxes_[2];
    tick->setPosition(box3->getPositionX() - box3->getBoundingBox().size.width,
                      box3->getPositionY() - step);
    SceneKit::keepOnScreen({tick.get()}, {W, H});
    tick_ = menu->addItem(std::move(tick));
}

void Game02Scene::buildIcons() {
    for (size_t n = 0; n < 3; ++n) {
        auto icon = engine::Sprite::create(SceneKit::nameOf(kIcons[n], theme_));
        icon->setName(pieceName("icon_", static_cast<int>(n) + 1));
        icon->setPosition(boxes_[n]->getPosition());
        icons_[n] = add(std::move(icon), kIconZ);
    }
}

// Every category has its own three trays (in its box's picture) on the same
// three places, a column left of the boxes.
void Game02Scene::buildTrays() {
    for (int id : kPieceIds) {
        const engine::MenuItemImage* box = boxes_[static_cast<size_t>(id % 10 - 1)];
        auto tray = engine::Sprite::create(
            SceneKit::nameOf(kTrayPicture, boxPictures_[static_cast<size_t>(categoryOf(id) - 1)]));
        tray->setName(pieceName("tray_", id));
        tray->setPosition(box->getPositionX() - box->getContentSize().width * kTrayStep,
                          box->getPositionY());
        tray->setVisible(categoryOf(id) == openCategory_);
        trays_[index(id)] = add(std::move(tray), kTrayZ);
    }
}

void Game02Scene::buildPieces() {
    for (int id : kPieceIds) {
        auto sprite = engine::Sprite::create(SceneKit::nameOf(kPiecePictures[index(id)], theme_));
        sprite->setName(pieceName("piece_", id));
        sprite->setKeyTarget(true);
        sprite->setPosition(trays_[static_cast<size_t>(id % 10 - 1)]->getPosition());
        sprite->setScale(trayScales_[index(id)]);
        sprite->setVisible(categoryOf(id) == openCategory_);
        pieces_[index(id)] = add(std::move(sprite), kPieceZ);
        drag_.add(id, pieces_[index(id)], trayScales_[index(id)]);
    }
}

// --- the boxes ---------------------------------------------------------------------------------

void Game02Scene::bn_box1_tapped() {
    openCategory(1);
}
void Game02Scene::bn_box2_tapped() {
    openCategory(2);
}
void Game02Scene::bn_box3_tapped() {
    openCategory(3);
}

// Pieces lying on the object stay in sight whatever box is open.
void Game02Scene::openCategory(int category) {
    SceneKit::playEffect(SceneKit::kButtonSound);
    openCategory_ = category;
    for (int id : kPieceIds) {
        const bool open = categoryOf(id) == category;
        trays_[index(id)]->setVisible(open);
        if (open)
            piece(id)->setVisible(true);
        else if (placed_[index(id)] == 0)
            piece(id)->setVisible(false);
    }
}

// --- dragging ----------------------------------------------------------------------------------

// Every touch is claimed; one that takes no piece moves nothing and drops nothing.
bool Game02Scene::onTouchDown(const engine::Touch& touch) {
    drag_.release();
    const int id = drag_.pieceAt(touch.getLocation());
    if (id == 0) return true;
    SceneKit::playEffect(kGrabSound);
    drag_.grab(id, touch.getLocation(), kDraggedZ);
    return true;
}

void Game02Scene::onTouchMove(const engine::Touch& touch) {
    drag_.follow(touch.getLocation());
}

// The drop is judged by the finger, not by how much of the piece covers the
// object. The dragged id stays set until the next touch-down.
void Game02Scene::onTouchUp(const engine::Touch& touch) {
    const int id = drag_.dragged();
    if (id == 0) return;
    if (DragTracker::fingerOver(*object_, touch.getLocation()))
        dropOnObject(id);
    else
        sendBack(id);
}

void Game02Scene::dropOnObject(int id) {
    SceneKit::playEffect(kPlacedSound);
    piece(id)->setLocalZOrder(kPieceZ);
    placed_[index(id)] = 1;
}

void Game02Scene::sendBack(int id) {
    SceneKit::playEffect(kReturnSound);
    drag_.sendHome(id, kPieceZ);
    placed_[index(id)] = 0;
    if (categoryOf(id) != openCategory_) piece(id)->setVisible(false);
}

// --- the end -------------------------------------------------------------------------------------

void Game02Scene::bn_tick_tapped() {
    Analytics::logEvent("GAME 02", "TICK BUTTON tapped", "", 0);
    SceneKit::playEffect(kCameraSound);
    hideControls();
    removeTouchListener();
    runAction(Sequence::create(
        {DelayTime::create(kBeforeReward), CallFunc::create([this] { fn_stars(); })}));
}

// The decorated object is left alone on the background.
void Game02Scene::hideControls() {
    backButton()->setVisible(false);
    tick_->setVisible(false);
    for (engine::MenuItemImage* box : boxes_) box->setVisible(false);
    for (engine::Sprite* icon : icons_) icon->setVisible(false);
    for (engine::Sprite* tray : trays_) tray->setVisible(false);
    for (int id : kPieceIds)
        if (placed_[index(id)] == 0) piece(id)->setVisible(false);
}

RewardCast Game02Scene::buildRewardCast() {
    return addRufoAndWendle(kCharacterAZ, kCharacterBZ);
}

}  // namespace gloomberry
