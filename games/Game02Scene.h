// The decoration game: free decorating, with no right or wrong and no count.
// The child has picked a theme in the theme picker (GameApplication's
// stageCounter: 1 pumpkin, 2 ghost, 3 cake, 4 spider) and sees that thing in
// the middle of the night scene. On the right, three gift boxes each open a
// category of three decorations (eyes, mouths, hats, bows, frosting, candles,
// toppings), shown on round trays left of the boxes. The child drags pieces
// onto the object: a piece let go with the finger over the object stays
// there, at full size; let go anywhere else it jumps back to its tray. Placed
// pieces stay in sight whichever box is open and may be moved again or taken
// off. The tick (below the boxes) ends the decorating: the controls vanish
// with a camera click, the decorated object stays alone for two seconds, then
// rufo and wendle appear on a cloud, praise the child, and the theme picker
// comes back. The back button and the back key return to the theme picker.
//
// Node names: "bg", "object", "object_top" (the spider's thread, theme 4 only),
// "box_1" … "box_3" and "tick" (in "back_menu", with "back"), "icon_1" …
// "icon_3", "tray_11" … "tray_33" and "piece_11" … "piece_33" (10 × category +
// slot), and in the reward the frame's "smoke_screen" and "cloud" with "rufo"
// and "wendle".
//
//     GameApplication::getDelegate()->stageCounter = 3;  // the cake
//     SceneKit::fadeTo(Screens::game02(), 1.0f);
#pragma once

#include <array>

#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/DragTracker.h"
#include "games/GameFrame.h"

namespace gloomberry {

class Game02Scene : public GameFrame {
public:
    Game02Scene() : GameFrame(frameValues<Game02Scene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    void bn_box1_tapped();
    void bn_box2_tapped();
    void bn_box3_tapped();
    void bn_tick_tapped();

    // For tests and tools: the state of the board.
    int theme() const { return theme_; }
    int openCategory() const { return openCategory_; }
    int draggedPiece() const { return drag_.dragged(); }
    bool placed(int id) const { return placed_[index(id)] == 1; }
    float trayScale(int id) const { return trayScales_[index(id)]; }

    // The piece ids in the order touch-down tests them.
    static constexpr std::array<int, 9> kPieceIds = {11, 12, 13, 21, 22, 23, 31, 32, 33};

protected:
    void buildContent() override;
    void buildAfterBackButton() override;
    bool onTouchDown(const engine::Touch& touch) override;
    void onTouchMove(const engine::Touch& touch) override;
    void onTouchUp(const engine::Touch& touch) override;
    engine::Node* heldPiece() const override { return drag_.piece(drag_.dragged()); }
    RewardCast buildRewardCast() override;

private:
    void readTheme();
    void makeBoxButtons();
    void buildObject();
    void placeBoxButtons();
    void buildIcons();
    void buildTrays();
    void buildPieces();
    void openCategory(int category);
    void dropOnObject(int id);
    void sendBack(int id);
    void hideControls();

    static size_t index(int id) { return static_cast<size_t>((id / 10 - 1) * 3 + id % 10 - 1); }
    static int categoryOf(int id) { return id / 10; }
    engine::Sprite* piece(int id) const { return pieces_[index(id)]; }

    // The dragged piece and
    // the grab offset are the drag tracker's; the frame lists, the smoke
    // screen and the cloud, the menu and back button, the visible size and the
    // touch listener are the frame's. The theme is GameApplication's
    // stageCounter, read once at set-up.
    int theme_ = 0;
    DragTracker drag_{DragTracker::Follow::KeepDistance};
    int openCategory_ = 0;
    std::array<int, 3> boxPictures_{};
    std::array<int, 9> placed_{};
    std::array<float, 9> trayScales_{};
    engine::Sprite* background_ = nullptr;
    engine::Sprite* object_ = nullptr;
    engine::Sprite* objectTop_ = nullptr;
    std::array<engine::Sprite*, 3> icons_{};
    std::array<engine::Sprite*, 9> trays_{};
    std::array<engine::Sprite*, 9> pieces_{};
    // Made before the object (which is placed from box 1's width), added to
    // the menu after the back button.
    std::array<engine::Ptr<engine::MenuItemImage>, 3> boxItems_{};
    std::array<engine::MenuItemImage*, 3> boxes_{};
    engine::MenuItemImage* tick_ = nullptr;
};

}  // namespace gloomberry
