// The maze game, in three levels. The child sees a night meadow with a maze
// of biscuit-coloured corridors, rufo's head in the top-left corner, five
// wolf heads at corners of the maze, a wooden gate in front of the last
// corridor to the bottom-right corner, and a wolf standing beside the maze.
// The child drags rufo's head along the corridors (a swirl of stars follows
// the finger); the head follows only while the finger stays on an open
// corridor, and a drag that leaves the corridors leaves the head behind (the
// next drag starts on the head again). Touching a wolf head with rufo's head
// tags it: a sound, and the wolf head fades away. After the fifth tag the
// gate fades and its corridor opens; lifting the finger with rufo's head on
// the bottom-right corner wins the level: rufo and the wolf dance in the
// reward, then the next level (another maze, one of two per level) or, after
// level 3, the picker.
//
// Node names: "bg"; the 24 segments "h_R_C" (row R 1-4 from the top, column
// C 1-3) and "v_R_K" (between rows R and R+1, boundary K 0-3 from the left),
// hidden where the maze has no corridor; "gate"; "exit" (the nearly
// invisible goal on the bottom-right corner); "rufo_head"; "wolf" (beside
// the maze); "wolf_head_1" … "wolf_head_5"; "corner_R_K" (R 1-4, K 0-3: the
// clear corners that the highlight ring of keys and a switch taps, hidden
// where no corridor reaches); "star_trail" (while a finger is
// down); "reward_rufo", "reward_wolf"; and the frame's "back",
// "smoke_screen", "cloud".
//
//     SceneKit::fadeTo(Screens::game01(), 1.0f);
#pragma once

#include <array>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/GameFrame.h"
#include "games/StarTrail.h"

namespace gloomberry {

class Game01Scene : public GameFrame {
public:
    static constexpr int kSegments = 24;
    static constexpr int kWolfHeads = 5;

    Game01Scene() : GameFrame(frameValues<Game01Scene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    // After each tag: the tag sound; after the fifth, the gate opens.
    void fn_checkCounter();

    // For tests and tools: the logical state of the level. Segments are
    // numbered 1 to 24 in the lattice's order (h_1_1 … h_4_3).
    int variant() const { return variant_; }
    int tagCount() const { return tagCount_; }
    bool wolfHeadTaggable(int n) const { return wolfHeadFlags_[static_cast<size_t>(n - 1)] == 1; }
    bool segmentCarries(int order) const {
        return segmentFlags_[static_cast<size_t>(order - 1)] == 1;
    }

protected:
    void buildContent() override;
    void buildAfterBackButton() override;
    bool onTouchDown(const engine::Touch& touch) override;
    void onTouchMove(const engine::Touch& touch) override;
    void onTouchUp(const engine::Touch& touch) override;
    void rewardPrelude() override;

public:
    // The head's walking speed when a tap leads it, in design units a second.
    static constexpr float kWalkSpeed = 450;
    // How far a finger may stray and still tap (as in the drag games).
    static constexpr float kTapSlop = 12;

protected:
    RewardCast buildRewardCast() override;

private:
    void keepMazeOnScreen();
    void buildJunctions();
    std::vector<engine::Node*> mazeNodes() const;
    void buildMaze();
    void buildPieces();
    void startLevel();
    void applyLayout();
    void tagWolfAt(engine::Vec2 p);
    void followOnSegments(engine::Vec2 p);
    // Whether the head may stand at p: on an open segment, the gate's guard kept.
    bool onOpenPath(engine::Vec2 p) const;
    // Playing by taps: a tap off the head walks it along the path towards
    // the tap, one step a frame at kWalkSpeed, through the drag's own moves.
    void walkTowards(engine::Vec2 target);
    void walkStep(float dt);
    void endWalk();
    void winIfOnTheExit();
    engine::Sprite* segment(int order) const { return segments_[static_cast<size_t>(order - 1)]; }

    // Fields: the level, the touch
    // listener, the frame lists, the smoke and cloud, the menu and back
    // button and the visible size are the frame's.
    int variant_ = 0;
    int tagCount_ = 0;
    std::array<int, kWolfHeads> wolfHeadFlags_{};
    std::array<int, kSegments> segmentFlags_{};
    StarTrail starTrail_;
    engine::Vec2 touchDownAt_;
    bool touchStrayed_ = false;
    engine::Vec2 walkTarget_;
    engine::Sprite* rewardRufo_ = nullptr;
    engine::Sprite* rewardWolf_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* wolf_ = nullptr;
    engine::Sprite* rufoHead_ = nullptr;
    engine::Sprite* gate_ = nullptr;
    engine::Sprite* exitMarker_ = nullptr;
    std::array<engine::Sprite*, kWolfHeads> wolfHeads_{};
    std::array<engine::Sprite*, kSegments> segments_{};
    std::array<engine::Node*, 16> junctions_{};  // corner (r, k) at 4 (r - 1) + k
};

}  // namespace gloomberry
