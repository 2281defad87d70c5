// The drag-and-drop shape game, a puzzle in three levels. A picture shows
// eight grey silhouettes; a holder in the top-right corner offers one piece at
// a time, in a new random order every level. The child drags the piece onto
// its silhouette (a swirl of stars follows the finger): let go with the finger
// inside the right silhouette, the piece snaps into place and a voice names
// it; anywhere else (another piece's silhouette too) it flies back to the
// holder. From the fourth try of the same piece on, its silhouette pulses
// while the piece is held. A placed piece wiggles and says its name again
// when touched, and stays put. When all eight are placed, the holder and the
// back button go, and rufo and wendle's reward plays, then the next level
// (another picture set) or, after level 3, the picker.
//
// Node names: "bg", "holder", "piece_1" … "piece_8" (hidden until offered),
// "silhouette_1" … "silhouette_8" (hidden once filled), "star_trail" (while a
// finger is down), "rufo" and "wendle" (the reward), and the frame's "back",
// "smoke_screen", "cloud".
//
//     SceneKit::fadeTo(Screens::game05(), 1.0f);
#pragma once

#include <array>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/DragTracker.h"
#include "games/GameFrame.h"
#include "games/StarTrail.h"

namespace gloomberry {

class Game05Scene : public GameFrame {
public:
    static constexpr int kPieces = 8;
    // What a piece is doing (its entry of the piece states).
    static constexpr int kCurrent = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kPlaced = 2;

    Game05Scene() : GameFrame(frameValues<Game05Scene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    // Builds the level: holder, silhouettes, pieces, voices, the order.
    void fn_setStage() override;
    // Offers the next piece of the order.
    void fn_update();

    // For tests and tools: the logical state of the level.
    int pieceState(int piece) const { return pieceStates_[index(piece)]; }
    // The piece offered at step i (0 to 7); 0 for any other step.
    int orderAt(int i) const { return i >= 0 && i < kPieces ? order_[static_cast<size_t>(i)] : 0; }
    int draggedPiece() const { return drag_.dragged(); }
    int pictureSet() const { return pictureSet_; }
    int step() const { return step_; }
    int missCount() const { return missCount_; }

protected:
    void buildContent() override;
    void buildAfterBackButton() override { fn_setStage(); }
    bool onTouchDown(const engine::Touch& touch) override;
    void onTouchMove(const engine::Touch& touch) override;
    void onTouchUp(const engine::Touch& touch) override;
    engine::Node* heldPiece() const override { return drag_.piece(drag_.dragged()); }
    RewardCast buildRewardCast() override { return addRufoAndWendle(11, 11); }

private:
    static size_t index(int piece) { return static_cast<size_t>(piece - 1); }
    void buildBackground();
    void buildHolder();
    void buildSilhouettes();
    void buildPieces();
    void preloadVoices();
    void drawOrder();
    void grabCurrent(int piece, engine::Vec2 at);
    void touchPlaced(int piece);
    void dropRight(int piece);
    void dropWrong(int piece);
    void finishWhenAllPlaced();
    void playName(int piece);
    engine::Sprite* piece(int n) const { return pieces_[index(n)]; }
    engine::Sprite* silhouette(int n) const { return silhouettes_[index(n)]; }

    // Fields: the touch listener, the
    // frame lists, the reward nodes, the menu and back button and the visible
    // size are the frame's.
    std::array<int, kPieces> pieceStates_{};
    std::array<int, kPieces> order_{};
    DragTracker drag_{DragTracker::Follow::Centred};
    int pictureSet_ = 0;
    int step_ = 0;
    int missCount_ = 0;
    std::array<float, kPieces> holderScales_{};
    StarTrail starTrail_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    std::array<engine::Sprite*, kPieces> pieces_{};
    std::array<engine::Sprite*, kPieces> silhouettes_{};
};

}  // namespace gloomberry
