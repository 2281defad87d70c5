// The hat game, a shell game in three levels. The child sees a treat under
// the middle one of three identical hats; after the question the hats come
// down, slide past one another a few times, and the child taps the hat that
// hides the treat. A right tap lifts all hats (the treat hops and the badge in
// the top-right corner counts down); a wrong tap lifts only that hat for a
// moment, and the child may try again without new swaps. Each find starts
// with the hats closing over the place where the treat was last found. After
// the last find zelka's reward plays, then the next level (more swaps, more
// finds, another hat and treat) or, after level 3, the picker.
//
// Taps count only while the hats are down and still: during the question,
// the closing, the swaps, a wrong lift, while the hats stand open after a
// find, and during the reward, a tap does nothing.
//
// Node names: "bg", "hat_1", "hat_2", "hat_3" (left to right, by their home
// places: after every swap each hat is back at its own place), "item" (the
// treat in play), "reward_item", "zelka" (the reward), and the frame's
// "back", "smoke_screen", "cloud" and the badge's "count_base", "count_icon",
// "count_label".
//
//     SceneKit::fadeTo(Screens::game04(), 1.0f);
#pragma once

#include <array>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/CounterBadge.h"
#include "games/GameFrame.h"

namespace gloomberry {

class Game04Scene : public GameFrame {
public:
    Game04Scene() : GameFrame(frameValues<Game04Scene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    // Steps of a find, in the order they follow one another.
    void fn_setStage() override;
    void fn_shuffle();
    // One named step per pair of hats (and per reset), as the find's steps are
    // known by name; each forwards to swap() or resetPair() with its pair.
    void fn_swap12();
    void fn_swap23();
    void fn_swap13();
    void fn_reset12();
    void fn_reset23();
    void fn_reset13();
    void fn_check();
    void fn_enableHats();
    void fn_disableHats();
    void fn_playRightSound();
    void fn_playWrongSound();
    void fn_playAgainSound();
    void fn_showItem();

    // For tests and tools: the logical state of the level.
    int itemHat() const { return itemHat_; }
    int foundCount() const { return foundCount_; }
    int findsNeeded() const { return findsNeeded_; }
    int swapsPerFind() const { return swapsPerFind_; }
    int pictureNumber() const { return pictureNumber_; }
    bool tapsAllowed() const { return tapsAllowed_ == 1; }

protected:
    void buildContent() override;
    void buildAfterBackButton() override;
    bool onTouchDown(const engine::Touch& touch) override;
    RewardCast buildRewardCast() override;
    void rewardGameStep() override { fn_showItem(); }

private:
    void buildScenery();
    void raiseHats();
    void swap(int left, int right, float distance, float seconds, void (Game04Scene::*reset)());
    void resetPair(int left, int right);
    void findRight(int hat);
    void findWrong(int hat);
    engine::Sprite* hat(int n) const { return hats_[static_cast<size_t>(n - 1)]; }
    float itemOffsetY() const;

    // Fields: the level, the visible
    // size, the menu and back button, the character frames (frame list A) and
    // the smoke and cloud are the frame's.
    std::array<int, 3> hatClosed_{};
    int tapsAllowed_ = 0;
    int pictureNumber_ = 0;
    int itemHat_ = 0;
    int swapsPerFind_ = 0;
    int swapCount_ = 0;
    int foundCount_ = 0;
    int findsNeeded_ = 0;
    float hatSpacing_ = 0;
    float swapDuration_ = 0;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* rewardItem_ = nullptr;
    CounterBadge badge_;
    engine::Sprite* background_ = nullptr;
    std::array<engine::Sprite*, 3> hats_{};
    engine::Sprite* item_ = nullptr;
    // Where each hat stands when it is not sliding (the swaps put them back).
    std::array<float, 3> homeX_{};
};

}  // namespace gloomberry
