// The hear-it-again control on every game screen: a tap replays the screen's
// question at once, stopping what still plays; twenty seconds without a touch
// bring the question once more, once per quiet spell; the reward ends it.
#include "kit/Screens.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {
namespace {

struct GameQuestion {
    const char* scene;
    Screens::Factory create;
    const char* question;
};

constexpr GameQuestion kGames[] = {
    {"Game01Scene", &Screens::game01, "audio/qn_1_1.mp3"},
    // The decoration game's question is the one its theme picker spoke.
    {"Game02Scene", &Screens::game02, "audio/qn_7_1.mp3"},
    {"Game03Scene", &Screens::game03, "audio/qn_3_1.mp3"},
    {"Game04Scene", &Screens::game04, "audio/qn_4_1.mp3"},
    {"Game05Scene", &Screens::game05, "audio/qn_7_1.mp3"},
    {"Game06Scene", &Screens::game06, "audio/qn_6_1.mp3"},
    {"Game07Scene", &Screens::game07, "audio/qn_7_1.mp3"},
};

class HearAgain : public GameSceneFixture {
protected:
    void open(const GameQuestion& g, engine::Size frameSize = {1280, 720}) {
        launch(frameSize);
        app().stagePicks = {1, 2, 1};
        app().stageCounter = g.create == &Screens::game02 ? 1 : 0;
        app().levelCounter = 0;
        show(g.create());
        frame();
        ASSERT_EQ(runningClass(), g.scene);
    }
    Fields question(const GameQuestion& g) {
        return {{"kind", "effect"}, {"op", "play"}, {"file", g.question}, {"voice", true}};
    }
    double now() { return director().totalTime(); }
    double timeAt(int line) {
        return line < 0 ? -1 : std::atof(trace_[static_cast<size_t>(line)].c_str() + 5);
    }
};

TEST_F(HearAgain, ATapOnTheControlStopsWhatPlaysAndSpeaksTheQuestionAtOnce) {
    for (const GameQuestion& g : kGames) {
        SCOPED_TRACE(g.scene);
        open(g);
        runFor(1.2);  // the question of the entry is under way
        clearTrace();
        tapNode("hear");
        ASSERT_EQ(count(question(g)), 1);
        const int stop = indexOf(Fields{{"kind", "effect"}, {"op", "stopAll"}});
        ASSERT_GE(stop, 0) << "the voice still playing is stopped";
        EXPECT_LT(stop, indexOf(question(g)));
        EXPECT_EQ(runningClass(), g.scene) << "the tap reached no game control";
    }
}

// The maze takes taps that do nothing off its path, and the hat game's hats
// stay shut until the question ends: a tap in the middle of the top edge
// stands for any touch.
TEST_F(HearAgain, TwentySecondsOfQuietReplayTheQuestionOncePerSpell) {
    for (const GameQuestion& g : {kGames[0], kGames[3]}) {
        SCOPED_TRACE(g.scene);
        open(g);
        const double opened = now() - 1.0 / 60;
        runFor(45);
        ASSERT_EQ(count(question(g)), 2) << "the entry's question and one replay";
        const int second = indexOf(question(g), indexOf(question(g)) + 1);
        EXPECT_NEAR(timeAt(second) - opened, 20.0, 2.0 / 60) << "the spell begins at the entry";

        clearTrace();
        const engine::Size v = director().getVisibleSize();
        tap({v.width / 2, v.height - 2});
        const double touched = now();
        runFor(19.5);
        EXPECT_EQ(count(question(g)), 0) << "a touch starts a new spell";
        runFor(25);
        ASSERT_EQ(count(question(g)), 1);
        EXPECT_NEAR(timeOf(question(g)) - touched, 20.0, 2.0 / 60);
    }
}

}  // namespace
}  // namespace gloomberry::testing
