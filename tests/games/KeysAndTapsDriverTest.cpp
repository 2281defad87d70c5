// Every game played to its reward three ways, each through the director's
// real input path, frame by frame, reading only the scene-graph dump: by
// taps alone (a touch down and up at a node's centre, never a drag), by keys
// alone (Tab walks the highlight ring until the dump shows it on the node,
// then Enter taps it), and, for two games, by one key with switch scanning
// (the ring steps by itself; Space when it stands on the node). One player a
// game decides which node to act on next; the table runs it each way.
#include <functional>
#include <string>
#include <vector>

#include "engine/KeyPlay.h"
#include "engine/Settings.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "menus/MainMenuScene.h"
#include "tests/games/GameTestSupport.h"
#include "tests/games/MazeMap.h"
#include "tests/games/PopUpWatcher.h"

namespace gloomberry::testing {
namespace {

enum class Way { Taps, Keys, Scanning };

class KeysAndTaps;
using Player = std::function<void(KeysAndTaps&)>;

struct GameCase {
    const char* scene;
    engine::Ptr<engine::Scene> (*create)();
    Player play;  // one move (or a short wait when there is nothing to do)
};

// The highlight ring's target, as the dump shows it ("" without a ring in sight).
std::string ringTarget(const std::string& dump) {
    const std::string tag = "\"name\":\"highlight_ring\",\"target\":\"";
    const size_t at = dump.find(tag);
    if (at == std::string::npos || !dumpFlag(dump, "\"name\":\"highlight_ring\"", "visible"))
        return "";
    const size_t from = at + tag.size();
    return dump.substr(from, dump.find('"', from) - from);
}

class KeysAndTaps : public GameSceneFixture {
public:
    Way way = Way::Taps;
    int acts = 0;
    int misses = 0;  // nodes the ring never reached

    // Taps the node called name the chosen way; false when the ring never reached it.
    bool act(const std::string& name) {
        ++acts;
        if (way == Way::Taps) {
            tap(centreOf(name));
            frame();
            return true;
        }
        if (way == Way::Keys) {
            for (int i = 0; i < 80 && ringTarget(dump()) != name; ++i) key(engine::KeyPlay::kTab);
            if (ringTarget(dump()) != name) return ++misses, false;
            key(engine::KeyPlay::kEnter);
            frame();
            return true;
        }
        if (!runUntil([&] { return ringTarget(dump()) == name; }, 60)) return ++misses, false;
        key(engine::KeyPlay::kSpace);
        frame();
        return true;
    }
    std::string json() { return dump(); }
    bool rewardOn() { return json().find("\"name\":\"smoke_screen\"") != std::string::npos; }
    void wait(double s) { runFor(s); }
    ::testing::AssertionResult playToReward(const GameCase& g, Way w, double limit);
};

// --- the players -------------------------------------------------------------------------

void playMaze(KeysAndTaps& t) {
    const MazeMap m = MazeMap::read(t.json());
    const std::vector<Corner> way = m.nextWay();
    if (way.size() < 2) return t.wait(0.1);
    const Corner next = way[1];
    const engine::Vec2 from = m.corners.at(way[0]), to = m.corners.at(next);
    t.act("corner_" + std::to_string(next.first) + "_" + std::to_string(next.second));
    t.wait(from.distance(to) / Game01Scene::kWalkSpeed + 0.2);
}

void playDecoration(KeysAndTaps& t) {
    const std::string j = t.json();
    int placed = 0;
    const DumpNode object = DumpNode::read(j, "object");
    for (int c = 1; c <= 3; ++c)
        for (int s = 1; s <= 3; ++s) {
            const std::string name = "piece_" + std::to_string(10 * c + s);
            const DumpNode piece = DumpNode::read(j, name);
            if (piece.visible && object.box.containsPoint(piece.centre())) ++placed;
        }
    if (placed >= 2) {
        if (!DumpNode::read(j, "tick").visible) return t.wait(0.1);  // it shows once the play is on
        t.act("tick");
        return t.wait(0.5);
    }
    for (int c = 1; c <= 3; ++c)
        for (int s = 1; s <= 3; ++s) {
            const std::string name = "piece_" + std::to_string(10 * c + s);
            const DumpNode piece = DumpNode::read(j, name);
            if (!piece.visible || object.box.containsPoint(piece.centre())) continue;
            t.act(name);  // picked up: it stays lifted
            t.act("object");
            return t.wait(0.5);
        }
    t.wait(0.1);
}

Player popUp(const char* creature, const char* framePrefix) {
    return [creature, framePrefix](KeysAndTaps& t) {
        const int place = placeUp(t.json(), creature, framePrefix);
        if (place == 0) return t.wait(1.0 / 60);
        t.act("hit_area_" + std::to_string(place));
        t.wait(0.1);
    };
}

// The hats are tried left to right: a wrong one lifts alone, and the child tries again.
void playHats(KeysAndTaps& t) {
    t.act("hat_" + std::to_string(t.acts % 3 + 1));
    t.wait(1.2);
}

void playShapes(KeysAndTaps& t) {
    const std::string j = t.json();
    const DumpNode holder = DumpNode::read(j, "holder");
    for (int n = 1; n <= 8; ++n) {
        const DumpNode piece = DumpNode::read(j, "piece_" + std::to_string(n));
        if (!piece.visible || !holder.box.containsPoint(piece.centre())) continue;
        std::string outline = piece.texture;  // its silhouette ends in _1 instead of _2
        outline.replace(outline.size() - 5, 1, "1");
        for (int m = 1; m <= 8; ++m) {
            const std::string s = "silhouette_" + std::to_string(m);
            const DumpNode place = DumpNode::read(j, s);
            if (!place.visible || place.texture != outline) continue;
            t.act("piece_" + std::to_string(n));
            t.act(s);
            return t.wait(1.0);
        }
    }
    t.wait(0.1);
}

void playStickers(KeysAndTaps& t) {
    const std::string j = t.json();
    if (DumpNode::read(j, "camera").visible) {
        t.act("camera");
        return t.wait(0.5);
    }
    const DumpNode holder = DumpNode::read(j, "holder");
    for (int slot = 1; slot <= 7; ++slot) {
        const std::string name = "sticker_" + std::to_string(slot);
        if (!holder.box.containsPoint(DumpNode::read(j, name).centre())) continue;
        t.act(name);
        t.act("spot_" + std::to_string(slot));
        return t.wait(0.5);
    }
    t.wait(0.1);
}

const GameCase kGames[] = {
    {"Game01Scene", &Game01Scene::createScene, playMaze},
    {"Game02Scene", &Game02Scene::createScene, playDecoration},
    {"Game03Scene", &Game03Scene::createScene, popUp("lamb", "3_sh_")},
    {"Game04Scene", &Game04Scene::createScene, playHats},
    {"Game05Scene", &Game05Scene::createScene, playShapes},
    {"Game06Scene", &Game06Scene::createScene, popUp("fizzo", "6_fizzo_")},
    {"Game07Scene", &Game07Scene::createScene, playStickers},
};

// Plays the first level of the game until its reward shows.
::testing::AssertionResult KeysAndTaps::playToReward(const GameCase& g, Way w, double limit) {
    KeysAndTaps& t = *this;
    t.launch({1280, 720}, 7);
    t.app().stagePicks = {1, 2, 1};
    t.app().stageCounter = g.create == &Game02Scene::createScene ? 1 : 0;  // the pumpkin
    t.app().levelCounter = 0;
    if (w == Way::Scanning) {
        t.director().settings().scanning = true;
        t.director().settings().scanPaceMs = 1000;
    }
    t.way = w;
    t.show(g.create());
    t.runFor(1.2);
    while (!t.rewardOn()) {
        if (t.director().totalTime() > limit)
            return ::testing::AssertionFailure() << "no reward after " << t.acts << " acts";
        if (t.screen() != g.scene)
            return ::testing::AssertionFailure() << "left for " << t.screen();
        g.play(t);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(KeysAndTaps, EveryGameReachesItsRewardByTapsAloneAndByKeysAlone) {
    for (const Way w : {Way::Taps, Way::Keys})
        for (const GameCase& g : kGames) {
            SCOPED_TRACE(std::string(g.scene) + (w == Way::Keys ? " by keys" : " by taps"));
            acts = misses = 0;
            EXPECT_TRUE(playToReward(g, w, 400));
            EXPECT_GT(acts, 0);
            EXPECT_EQ(misses, 0) << "the ring reached every node the player chose";
        }
}

TEST_F(KeysAndTaps, OneKeyWithSwitchScanningWinsTheHatsAndTheShapes) {
    for (const GameCase& g : kGames) {
        if (std::string(g.scene) != "Game04Scene" && std::string(g.scene) != "Game05Scene")
            continue;
        SCOPED_TRACE(g.scene);
        acts = misses = 0;
        EXPECT_TRUE(playToReward(g, Way::Scanning, 900));
        EXPECT_EQ(misses, 0);
    }
}

// The digits the lock's question spells, read from the dump.
std::vector<int> askedDigits(const std::string& dump) {
    static const char* const kWords[] = {"one", "two",   "three", "four", "five",
                                         "six", "seven", "eight", "nine"};
    const size_t at = dump.find("\"text\":\"", dump.find("\"name\":\"lock_question\""));
    const std::string q = dump.substr(at + 8, dump.find('"', at + 8) - at - 8);
    std::vector<int> digits;
    size_t from = 0;
    while (from < q.size()) {
        const size_t end = std::min(q.find(", ", from), q.size());
        for (int k = 0; k < 9; ++k)
            if (q.substr(from, end - from) == kWords[k]) digits.push_back(k + 1);
        from = end + 2;
    }
    return digits;
}

// The lock keeps its guard: keys and the switch only reach its keypad, and
// the question is answered digit by digit; what lies behind the dimmed
// panel is out of the ring's reach.
TEST_F(KeysAndTaps, TheLockIsAnsweredDigitByDigitByKeysAndByScanning) {
    for (const Way w : {Way::Keys, Way::Scanning}) {
        SCOPED_TRACE(w == Way::Keys ? "by keys" : "by scanning");
        launch({1280, 720}, 3);
        director().settings().scanning = w == Way::Scanning;
        way = w;
        show(MainMenuScene::createScene());
        runFor(1.0);
        acts = misses = 0;
        ASSERT_TRUE(act("info"));
        runFor(0.5);
        ASSERT_TRUE(DumpNode::read(json(), "lock").visible);
        // Behind the lock the menu's buttons are no targets: the ring goes round the lock alone.
        // (Scanning: a key would tap, so the ring is watched as it steps by itself.)
        for (int i = 0; i < 12; ++i) {
            if (w == Way::Keys)
                key(engine::KeyPlay::kTab);
            else
                runFor(1.5);
            const std::string name = ringTarget(json());
            EXPECT_TRUE(name == "lock_close" || name.rfind("digit_", 0) == 0) << name;
        }
        const std::vector<int> digits = askedDigits(json());
        ASSERT_EQ(digits.size(), 3u);
        for (int d : digits) EXPECT_TRUE(act("digit_" + std::to_string(d)));
        runFor(2.5);
        EXPECT_EQ(screen(), "FocusAreasScene");
        EXPECT_EQ(misses, 0);
    }
}

}  // namespace
}  // namespace gloomberry::testing
