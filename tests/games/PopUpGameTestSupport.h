// What the tests of the two pop-up games (lamb and fizzo) share: a level
// started as the picker starts a visit, the nodes of a place, and the waits a
// child's eyes make (until a creature pops up, until it ducks).
#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "games/Game03Scene.h"
#include "games/Game06Scene.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {

// The values of a game as a child meets them (timings in seconds).
struct PopUpCase {
    const char* name;
    bool fizzo;
    const char* creature;
    int places;
    double firstPopUp;    // from set-up to the first fn_setStage
    double upSeconds;     // pop-up frames + 2 s
    double duckSeconds;   // duck frames
    double toReward;      // from the last find to the reward
    double rewardLength;  // from the reward's start to fn_nextGame
    const char* findSound;
    const char* event;
};

inline const PopUpCase kLamb{"Lamb",
                             false,
                             "lamb",
                             8,
                             5.5,
                             3.14,
                             0.48,
                             0.5,
                             4.14,
                             "audio/apple_yay.mp3",
                             "WENDLE GAME completed"};
inline const PopUpCase kFizzo{"Fizzo",
                              true,
                              "fizzo",
                              7,
                              4.5,
                              3.08,
                              0.36,
                              1.5,
                              4.08,
                              "audio/6_entry.mp3",
                              "FIZZO GAME completed"};

inline void PrintTo(const PopUpCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpFixture : public GameSceneFixture {
protected:
    // A level after levelsDone levels of a visit (counters as the picker
    // leaves them, picks as it drew them).
    void startLevel(const PopUpCase& c, int levelsDone = 0, std::array<int, 3> picks = {1, 2, 1},
                    std::uint32_t seed = 1, engine::Size frameSize = {1280, 720}) {
        game_ = c;
        startGameLevel(c.fizzo ? &Game06Scene::createScene : &Game03Scene::createScene, levelsDone,
                       picks, seed, frameSize, true);
    }

    PopUpGame* game() { return layerOf<PopUpGame>(); }
    double now() { return director().totalTime(); }
    engine::Sprite* creature(int place) {
        return static_cast<engine::Sprite*>(
            anyNode(std::string(game_.creature) + "_" + std::to_string(place)));
    }
    engine::Node* hitArea(int place) { return anyNode("hit_area_" + std::to_string(place)); }
    engine::Vec2 hitCentre(int place) { return hitArea(place)->getWorldBoundingBox().center(); }
    std::string label() { return static_cast<engine::Label*>(anyNode("count_label"))->getString(); }
    int popUps() { return count(Fields{{"op", "play"}, {"file", "audio/0_up.mp3"}}); }
    int ducks() { return count(Fields{{"op", "play"}, {"file", "audio/0_down.mp3"}}); }
    int findSounds() { return count("\"op\":\"play\",\"file\":\"" + std::string(game_.findSound)); }

    // Until the next creature pops up; its place.
    int waitForPopUp(double seconds = 10) {
        const int before = popUps();
        EXPECT_TRUE(runUntil([&] { return popUps() > before; }, seconds))
            << "no creature popped up";
        return game()->currentPlace();
    }
    // A creature pops up and is tapped at once (during its pop-up).
    int findNext() {
        const int place = waitForPopUp();
        tap(hitCentre(place));
        return place;
    }

    PopUpCase game_ = kLamb;
};

}  // namespace gloomberry::testing
