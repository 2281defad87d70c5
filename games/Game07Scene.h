// The sticker game, a free sticker board in three levels. A night picture
// fills the screen; a strip along the bottom (the holder) carries seven
// stickers, big ones from the first family in the even slots and small ones
// from the second family in the odd slots, none twice. The child drags every
// sticker onto the picture: a sticker let go over the holder goes back to its
// slot, anywhere else it stays, at full size. When all seven are out at once
// the holder fades away and a camera button appears in the lower right; a tap
// on it clicks, hides the controls, and two seconds later rufo and wendle's
// reward plays, then the next level (another picture) or, after level 3, the
// picker. Stickers can be moved again until the camera is tapped; once it
// shows, every drop counts, even over the faded holder.
//
// Node names: "bg", "holder", "camera", "sticker_1" … "sticker_7" (by slot,
// left to right; the texture names the pick), "spot_1" … "spot_7" (clear
// places over the picture where the highlight ring of keys and a switch
// puts a carried sticker down), "rufo" and "wendle" (the reward), and the
// frame's "back", "smoke_screen", "cloud".
//
//     SceneKit::fadeTo(Screens::game07(), 1.0f);
#pragma once

#include <array>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/DragTracker.h"
#include "games/GameFrame.h"

namespace gloomberry {

class Game07Scene : public GameFrame {
public:
    static constexpr int kSlots = 7;

    Game07Scene() : GameFrame(frameValues<Game07Scene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    // The camera button's handler (run by the touch handler: the camera is a
    // plain picture, not a menu button).
    void bn_camera_tapped();

    // For tests and tools: the logical state of the board.
    int stickerPick(int slot) const { return stickerPicks_[index(slot)]; }
    bool placed(int slot) const { return placedFlags_[index(slot)] == 1; }
    int draggedSticker() const { return drag_.dragged(); }
    int pictureNumber() const { return pictureNumber_; }
    bool cameraEnabled() const { return cameraEnabled_ == 1; }
    engine::Vec2 homePosition(int slot) const { return drag_.home(slot); }

protected:
    void buildContent() override;
    bool onTouchDown(const engine::Touch& touch) override;
    void onTouchMove(const engine::Touch& touch) override;
    void onTouchUp(const engine::Touch& touch) override;
    engine::Node* heldPiece() const override { return drag_.piece(drag_.dragged()); }
    RewardCast buildRewardCast() override { return addRufoAndWendle(11, 11); }

private:
    static size_t index(int slot) { return static_cast<size_t>(slot - 1); }
    void buildBoard();
    void buildHolder();
    void drawPicks();
    void pasteStickers();
    void dropSticker(int slot, engine::Vec2 at);
    void enableCameraWhenAllOut();
    engine::Sprite* sticker(int slot) const { return stickers_[index(slot)]; }

    // Fields: the drag tracker keeps
    // the home positions (and the holder scales); the menu and back button,
    // the visible size, the touch listener, the frame lists and the reward
    // nodes are the frame's.
    std::array<int, kSlots> stickerPicks_{};
    std::array<int, kSlots> placedFlags_{};
    DragTracker drag_{DragTracker::Follow::Centred};
    int pictureNumber_ = 0;
    int cameraEnabled_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* camera_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    std::array<engine::Sprite*, kSlots> stickers_{};
};

}  // namespace gloomberry
