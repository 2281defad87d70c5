#include "games/Game07Scene.h"

#include <iterator>
#include <string>

#include "engine/Action.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

constexpr const char* kBackground = "game_7/7_bg_%d.png";
constexpr const char* kCamera = "common/bn_tick.png";
constexpr const char* kHolder = "game_7/7_holder.png";
constexpr const char* kTouchSound = "audio/drop_touch.mp3";
constexpr const char* kRightSound = "audio/drop_right.mp3";
constexpr const char* kWrongSound = "audio/drop_wrong.mp3";
constexpr const char* kCameraSound = "audio/camera.mp3";

// The two sticker families: odd slots hold the second, even slots the first.
struct Family {
    const char* picture;
    int pictures;
    float holderScale;
};
// A family needs at least as many pictures as it has slots, or drawPicks never finds an unused
// one: here 6 for three even slots, and 10 for four odd ones.
constexpr Family kFirstFamily{"game_7/7_s1_%d.png", 6, 0.45f};
constexpr Family kSecondFamily{"game_7/7_s2_%d.png", 10, 0.9f};

const Family& familyOf(int slot) {
    return slot % 2 == 1 ? kSecondFamily : kFirstFamily;
}

// The slots are laid out from the middle outwards: slot 4 on the holder's
// centre, every other slot d beside the one named.
struct SlotPlace {
    int slot;
    int beside;  // 0: the holder's centre
    int side;    // -1 left of it, +1 right of it
};
// The order matters: a slot's neighbour must already be placed. With spacing d, slot 4 is at the
// centre, 3 at -d, 2 at -2d and 1 at -3d; 5 to 7 mirror them on the right.
constexpr SlotPlace kSlotPlaces[] = {{4, 0, 0},  {3, 4, -1}, {2, 3, -1}, {1, 2, -1},
                                     {5, 4, +1}, {6, 5, +1}, {7, 6, +1}};
// d is measured on slot 3 (a second-family sticker at its holder scale).
constexpr int kSpacingSlot = 3;
constexpr float kSpacing = 1.2f;
constexpr float kHolderStretch = 1.2f;

// The picks: the second family first, then the first.
constexpr int kDrawOrder[] = {1, 3, 5, 7, 2, 4, 6};

// Where keys and a switch put stickers down: places over the picture, in
// shares of the screen (a finger puts them anywhere). Named spot_1 … spot_7.
struct Spot {
    float fx, fy;
};
constexpr Spot kSpots[] = {{0.2f, 0.76f}, {0.4f, 0.76f}, {0.6f, 0.76f}, {0.8f, 0.76f},
                           {0.3f, 0.52f}, {0.5f, 0.52f}, {0.7f, 0.52f}};
constexpr float kSpotShare = 0.12f;  // a spot's side, in shares of the screen's width

constexpr int kDraggedZ = 2;
constexpr int kBoardZ = 1;
constexpr float kHolderFadeOut = 0.5f;
constexpr float kBeforeReward = 2.0f;

}  // namespace

engine::Ptr<engine::Scene> Game07Scene::createScene() {
    return engine::Scene::createFor<Game07Scene>();
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void Game07Scene::buildContent() {
    loadRufoAndWendle();
    countVisitLevel();
    // Must follow countVisitLevel, because the pick is read at the stage counter it has just
    // raised.
    pictureNumber_ = stagePick();
    buildBoard();
    buildHolder();
    drawPicks();
    pasteStickers();
    // Comes last, when the stickers stand in their slots, since the tracker keeps those places as
    // their homes.
    for (int slot = 1; slot <= kSlots; ++slot)
        drag_.add(slot, sticker(slot), familyOf(slot).holderScale);
}

void Game07Scene::buildBoard() {
    auto bg = engine::Sprite::create(SceneKit::nameOf(kBackground, pictureNumber_));
    bg->setName("bg");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), kBoardZ);
    setBackdrop(background_);

    auto camera = engine::Sprite::create(kCamera);
    camera->setName("camera");
    camera->setKeyTarget(true);
    const engine::Size size = camera->getContentSize();
    camera->setPosition(W - size.width / 1.5f, size.height / 1.5f);
    camera->setVisible(false);
    camera_ = add(std::move(camera), kBoardZ);

    for (size_t n = 0; n < std::size(kSpots); ++n)
        SceneKit::addKeyArea(*this, "spot_" + std::to_string(n + 1),
                             {W * kSpotShare, W * kSpotShare}, {W * kSpots[n].fx, H * kSpots[n].fy},
                             kBoardZ);
}

// The holder keeps the place of its unstretched picture: stretched, it
// reaches a little below the screen's edge.
void Game07Scene::buildHolder() {
    auto holder = engine::Sprite::create(kHolder);
    holder->setName("holder");
    holder->setPosition(W / 2, holder->getBoundingBox().size.height / 2);
    holder->setScaleY(kHolderStretch);
    holder_ = add(std::move(holder), kBoardZ);

    for (int slot = 1; slot <= kSlots; ++slot) {
        const Family& family = familyOf(slot);
        auto s = engine::Sprite::create(SceneKit::nameOf(family.picture, 1));
        s->setName("sticker_" + std::to_string(slot));
        s->setKeyTarget(true);
        s->setScale(family.holderScale);
        stickers_[index(slot)] = add(std::move(s), kBoardZ);
    }
    const float d = sticker(kSpacingSlot)->getBoundingBox().size.width * kSpacing;
    for (const SlotPlace& place : kSlotPlaces) {
        const engine::Vec2 from =
            place.beside == 0 ? holder_->getPosition() : sticker(place.beside)->getPosition();
        sticker(place.slot)->setPosition(from.x + place.side * d, holder_->getPositionY());
    }
}

// Redraws a slot until its number differs from the earlier slots of the same family. If slot 1
// holds 4, slot 3 may not take 4, but slot 2 may, as its 4 is another family's picture. Families
// are told apart by address, so familyOf must return the shared constants and not copies.
void Game07Scene::drawPicks() {
    for (size_t i = 0; i < std::size(kDrawOrder); ++i) {
        const int slot = kDrawOrder[i];
        const Family& family = familyOf(slot);
        int& pick = stickerPicks_[index(slot)];
        bool repeats = true;
        while (repeats) {
            pick = SceneKit::drawModulo(family.pictures);
            repeats = false;
            for (size_t j = 0; j < i; ++j)
                repeats |= &familyOf(kDrawOrder[j]) == &family &&
                           stickerPicks_[index(kDrawOrder[j])] == pick;
        }
    }
}

void Game07Scene::pasteStickers() {
    for (int slot = 1; slot <= kSlots; ++slot)
        sticker(slot)->setTexture(
            SceneKit::nameOf(familyOf(slot).picture, stickerPicks_[index(slot)]));
}

// --- input ----------------------------------------------------------------------------------

bool Game07Scene::onTouchDown(const engine::Touch& touch) {
    drag_.release();
    const engine::Vec2 at = touch.getLocation();
    // Stickers are tried before the camera, so one lying over the camera is picked up instead of
    // the button being pressed.
    if (const int slot = drag_.pieceAt(at)) {
        SceneKit::playEffect(kTouchSound);
        drag_.grab(slot, at, kDraggedZ);
        return true;
    }
    if (cameraEnabled_ == 1 && camera_->getBoundingBox().containsPoint(at)) {
        SceneKit::playEffect(kCameraSound);
        bn_camera_tapped();
    }
    return true;
}

void Game07Scene::onTouchMove(const engine::Touch& touch) {
    drag_.follow(touch.getLocation());
}

// The drop must be handled before release, which ends the drag that dragged() reports. The
// stickers then go back to the board's z-order, undoing the lift from grab.
void Game07Scene::onTouchUp(const engine::Touch& touch) {
    if (const int slot = drag_.dragged()) dropSticker(slot, touch.getLocation());
    drag_.release();
    for (engine::Sprite* s : stickers_) s->setLocalZOrder(kBoardZ);
    enableCameraWhenAllOut();
}

// Over the holder a sticker goes home, until the camera is enabled; from
// then on every drop counts.
void Game07Scene::dropSticker(int slot, engine::Vec2 at) {
    // The finger decides, not the sticker's box: a big sticker overlapping the strip still counts
    // as placed if the finger is above it.
    if (cameraEnabled_ == 0 && DragTracker::fingerOver(*holder_, at)) {
        SceneKit::playEffect(kWrongSound);
        drag_.sendHome(slot, kBoardZ);
        // A sticker that was out and is brought back stops counting, so the camera waits until it
        // is out again.
        placedFlags_[index(slot)] = 0;
        return;
    }
    SceneKit::playEffect(kRightSound);
    placedFlags_[index(slot)] = 1;
}

void Game07Scene::enableCameraWhenAllOut() {
    if (cameraEnabled_ == 1) return;
    for (int flag : placedFlags_)
        if (flag != 1) return;
    holder_->runAction(engine::FadeOut::create(kHolderFadeOut));
    camera_->setVisible(true);
    cameraEnabled_ = 1;
}

// Hiding the back button also silences the back key, which checks its visibility. With the
// listener gone, a second tap during the two-second wait cannot queue a second reward.
void Game07Scene::bn_camera_tapped() {
    backButton()->setVisible(false);
    camera_->setVisible(false);
    removeTouchListener();
    runAction(Sequence::create(
        {DelayTime::create(kBeforeReward), CallFunc::create([this] { fn_stars(); })}));
}

}  // namespace gloomberry
