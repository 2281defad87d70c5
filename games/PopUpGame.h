// The pop-up hide-and-seek game that the lamb game (Game03Scene) and the fizzo
// game (Game06Scene) both are: one code, two tables of values (PopUpValues).
//
// What the child sees and does: a scene picture with a few hiding places.
// After the spoken question one creature at a time pops up at a place drawn
// at random (never the place of the one before), bobs for two seconds and
// ducks down again, and the next pops up elsewhere. A tap on the creature
// while it is up (already while it is rising) finds it: it fades away and the
// badge in the top-right corner counts down. Taps on a ducking creature, on an
// empty place or during the question do nothing. After the level's last find
// (3, 5, 7 by level) the badge and the back button fade, the reward plays,
// and the next level (a fresh scene) or, after level 3, the picker follows.
//
// A tap counts inside a place's hit area, which sits a little above the
// creature's centre (over its head when it is up). Scenery drawn in front of
// a creature does not matter: only the hit area's box is tested, places in
// order, the first one whose creature is up.
//
// Node names (CREATURE is "lamb" or "fizzo", from the table): the layers of
// the scene picture (the table names them), "CREATURE_1" … "CREATURE_N" (one
// per place), "hit_area_1" … "hit_area_N", "reward_picture", "reward_CREATURE",
// the badge's "count_base", "count_icon", "count_label", and the frame's
// "back", "smoke_screen", "cloud".
//
//     class Game03Scene : public PopUpGame {
//     public:
//         Game03Scene();  // : PopUpGame(frameValues<Game03Scene>(), kLambGame)
//         static engine::Ptr<engine::Scene> createScene();
//     };
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/CounterBadge.h"
#include "games/GameFrame.h"

namespace gloomberry {

// One picture of the scene, at the centre of the screen.
struct PopUpLayer {
    const char* picture;
    int z;
    const char* name;
};

// A place, as factors of the first layer's bounding box from the centre
// (W/2 + a × bw, H/2 + b × bh); z is the creature's z-order there.
struct PopUpPlace {
    float a;
    float b;
    int z;
};

// A scene picture with its hiding places: where each creature stands, where
// a found one is put back, and the hit areas' picture.
struct PopUpScenery {
    std::span<const PopUpLayer> layers;
    std::span<const PopUpPlace> places;
    std::span<const PopUpPlace> afterFind;  // z unused
    const char* hitAreaPicture;
};

// How fn_setStage draws a place among n: (value AND (n - 1)) + 1 or (value mod n) + 1.
enum class PlaceDraw { Masked, Modulo };

// Every value in which the two games differ.
struct PopUpValues {
    const char* creature;  // the node names' stem
    const char* sheetList;
    const char* sheetPicture;
    const char* framePattern;  // "3_sh_%d.png"
    int popUpFrameCount;       // frames 1 … this for the pop-up
    int duckFrom;              // frames this … 1 for the duck
    float duckDelay;           // seconds per duck frame
    PlaceDraw draw;
    // One scenery, or two chosen by the level's entry of stagePicks (1, else 2).
    std::span<const PopUpScenery> sceneries;
    int hitAreaZ;
    const char* countIcon;
    int badgeZ;
    int labelZ;
    const char* findSound;
    float beforeReward;  // after fn_resetLamb's fades, before fn_stars
    // The reward picture and the reward creature (z-order rewardZ).
    const char* rewardPicture;
    float pictureA;
    float pictureB;
    float pictureScale;
    bool pictureJumps;
    float creatureA;
    float creatureB;
    float creatureScale;
    int rewardZ;
};

class PopUpGame : public GameFrame {
public:
    static constexpr int kMaxPlaces = 8;

    // Pops the next creature at a new place.
    void fn_setStage() override;
    // The bob of the creature that is up (the reward creature during the reward).
    void fn_moveLamb();
    // The creature that was not found in time ducks; then the next one pops up.
    void fn_hideLamb();
    // After a find: the next creature, or (the last find) the reward.
    void fn_resetLamb();

    // For tests and tools: the logical state of the level.
    int placeCount() const { return static_cast<int>(scenery().places.size()); }
    int currentPlace() const { return currentPlace_; }
    int previousPlace() const { return previousPlace_; }
    int foundCount() const { return foundCount_; }
    int findsNeeded() const { return findsNeeded_; }
    int pictureVariant() const { return pictureVariant_; }
    bool isUp(int place) const { return upFlags_[static_cast<size_t>(place - 1)] == 1; }
    // Where the creature of a place stands, and where it goes after a find.
    engine::Vec2 placePoint(int place) const;
    engine::Vec2 afterFindPoint(int place) const;

protected:
    // frame: the game's row of the frame table; values: its row below.
    PopUpGame(const FrameValues& frame, const PopUpValues& values);

    void buildContent() override;
    void buildAfterBackButton() override;
    bool onTouchDown(const engine::Touch& touch) override;
    RewardCast buildRewardCast() override;
    void rewardGameStep() override { fn_moveLamb(); }

private:
    const PopUpScenery& scenery() const;
    void buildScenery();
    void buildPlaces();
    void collectFrames();
    void find(int place);
    int drawPlace() const;
    engine::Vec2 point(const PopUpPlace& p) const;
    engine::Sprite* creature(int place) const { return creatures_[static_cast<size_t>(place - 1)]; }
    engine::Sprite* hitArea(int place) const { return hitAreas_[static_cast<size_t>(place - 1)]; }
    void setUp(int place, int flag) { upFlags_[static_cast<size_t>(place - 1)] = flag; }
    // The place number that stands for the reward creature (one past the last place).
    int rewardPlace() const { return placeCount() + 1; }

    const PopUpValues& game_;
    // Fields: the level, the visible
    // size, the menu and back button, and the smoke and cloud are the frame's.
    int currentPlace_ = 0;
    int previousPlace_ = 0;
    int foundCount_ = 0;
    int findsNeeded_ = 0;
    int pictureVariant_ = 0;
    std::array<int, kMaxPlaces> upFlags_{};
    std::vector<engine::SpriteFramePtr> popUpFrames_;
    std::vector<engine::SpriteFramePtr> duckFrames_;
    engine::Sprite* rewardPicture_ = nullptr;
    engine::Sprite* rewardCreature_ = nullptr;
    CounterBadge badge_;
    std::vector<engine::Sprite*> layers_;
    std::array<engine::Sprite*, kMaxPlaces> creatures_{};
    std::array<engine::Sprite*, kMaxPlaces> hitAreas_{};
};

}  // namespace gloomberry
