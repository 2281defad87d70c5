/*
 * Runs AdPacing's scene set-ups and back-outs on a launched game and compares the ad calls they
 * leave in the trace with the expected order. Two stored counters decide when an interstitial
 * joins the feed: the game rows that have one look at the completed counter, the picker looks at
 * the aborted one, and each waits for a value of three. Launching zeroes both, so a test that sets
 * neither counts up from nothing. Reading the traced calls also empties the trace, so the next
 * look sees only what came later.
 */
#include "engine/Store.h"
#include "games/DoorScene.h"
#include "games/Game01Scene.h"
#include "games/Game02Scene.h"
#include "games/Game03Scene.h"
#include "games/Game04Scene.h"
#include "games/Game05Scene.h"
#include "games/Game06Scene.h"
#include "games/Game07Scene.h"
#include "games/GameFrame.h"
#include "kit/AdPacing.h"
#include "kit/StoredKeys.h"
#include "tests/kit/AppFixture.h"

namespace gloomberry::testing {
namespace {

class Pacing : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        // The launch leaves its own records, which would otherwise turn up in the first look.
        trace_.clear();
    }

    // The bridge calls traced since the last look, in order.
    std::vector<std::string> adCalls() {
        std::vector<std::string> calls;
        for (const auto& line : traceOf("ad")) {
            // The 8 is the length of the text searched for, so the cut starts at the call's name
            // and ends before its closing quote.
            const auto at = line.find("\"call\":\"") + 8;
            calls.push_back(line.substr(at, line.find('"', at) - at));
        }
        trace_.clear();
        return calls;
    }

    int aborted() { return store().getInteger(StoredKeys::kKidozCounterAborted); }
};

using Calls = std::vector<std::string>;

// The menus' rows are AdPacing's own; a game's is in its frame row.
template <class Game>
const AdPacing::Row& rowOf() {
    return frameValues<Game>().ads;
}

TEST_F(Pacing, SetUpCallsByScene) {
    struct Case {
        const char* scene;
        const AdPacing::Row& row;
        int completed, aborted;
        Calls calls;
        int abortedAfter;
    };
    // At the picker an aborted count of 3 brings the interstitial and goes back to 0, while 2 and
    // 4 bring only the feed and stay. In a game a completed count of 3 brings it and leaves the
    // aborted count alone, as the Game06Scene row shows with 3 in both.
    const Case cases[] = {
        {"MainMenuScene", AdPacing::kMainMenu, 3, 3, {"hideKidozFeed"}, 3},
        {"SelectionScene", AdPacing::kPicker, 3, 2, {"showKidozFeed"}, 2},
        {"SelectionScene", AdPacing::kPicker, 0, 3, {"showKidozFeed", "showKidozInterstitial"}, 0},
        {"SelectionScene", AdPacing::kPicker, 0, 4, {"showKidozFeed"}, 4},
        {"Game02SelectionScene", AdPacing::kThemePicker, 3, 3, {"showKidozFeed"}, 3},
        {"Game01Scene", rowOf<Game01Scene>(), 2, 3, {"showKidozFeed"}, 3},
        {"Game01Scene", rowOf<Game01Scene>(), 3, 0, {"showKidozFeed", "showKidozInterstitial"}, 0},
        {"Game07Scene", rowOf<Game07Scene>(), 3, 0, {"showKidozFeed", "showKidozInterstitial"}, 0},
        {"Game02Scene",
         rowOf<Game02Scene>(),
         3,
         0,
         {"bottomKidozFeed", "showKidozInterstitial"},
         0},
        {"Game03Scene", rowOf<Game03Scene>(), 1, 0, {"bottomKidozFeed"}, 0},
        {"Game04Scene",
         rowOf<Game04Scene>(),
         3,
         0,
         {"bottomKidozFeed", "showKidozInterstitial"},
         0},
        {"Game05Scene",
         rowOf<Game05Scene>(),
         3,
         0,
         {"bottomKidozFeed", "showKidozInterstitial"},
         0},
        {"Game06Scene",
         rowOf<Game06Scene>(),
         3,
         3,
         {"bottomKidozFeed", "showKidozInterstitial"},
         3},
        {"DoorScene", rowOf<DoorScene>(), 3, 3, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " completed " + std::to_string(c.completed) +
                     " aborted " + std::to_string(c.aborted));
        store().setInteger(StoredKeys::kKidozCounterCompleted, c.completed);
        store().setInteger(StoredKeys::kKidozCounterAborted, c.aborted);
        trace_.clear();
        AdPacing::setUp(c.row);
        EXPECT_EQ(adCalls(), c.calls);
        EXPECT_EQ(aborted(), c.abortedAfter);
    }
}

// Showing the interstitial does not use up the completed count. It stays at 3, so Game04Scene and
// then Game01Scene both show one, with the picker between them unaffected; the fourth completion
// wraps it to 1 and the set-ups after it show only feeds.
TEST_F(Pacing, ThirdCompletionPacesEverySetUpUntilTheFourth) {
    for (int i = 0; i < 3; ++i) app_->incKidozCounterComplete();
    AdPacing::setUp(rowOf<Game04Scene>());
    EXPECT_EQ(adCalls(), (Calls{"bottomKidozFeed", "showKidozInterstitial"}));
    AdPacing::backOut(rowOf<Game04Scene>());
    AdPacing::setUp(AdPacing::kPicker);
    AdPacing::setUp(rowOf<Game01Scene>());
    EXPECT_EQ(adCalls(), (Calls{"showKidozFeed", "showKidozFeed", "showKidozInterstitial"}));
    app_->incKidozCounterComplete();
    AdPacing::setUp(rowOf<Game01Scene>());
    AdPacing::setUp(rowOf<Game05Scene>());
    EXPECT_EQ(adCalls(), (Calls{"showKidozFeed", "bottomKidozFeed"}));
}

TEST_F(Pacing, ThreeBackOutsOfTheMazeGiveOnePickerInterstitial) {
    for (int i = 1; i <= 3; ++i) {
        AdPacing::backOut(rowOf<Game01Scene>());
        AdPacing::setUp(AdPacing::kPicker);
        const Calls expected =
            i < 3 ? Calls{"showKidozFeed"} : Calls{"showKidozFeed", "showKidozInterstitial"};
        EXPECT_EQ(adCalls(), expected) << "back-out " << i;
    }
    EXPECT_EQ(aborted(), 0);
    // The picker's reset to 0 must reach the file too, not just the store in memory.
    EXPECT_EQ(storedOnDisk()[StoredKeys::kKidozCounterAborted], 0);
}

TEST_F(Pacing, ThreeBackOutsOfTheStickerGameGiveTwoInterstitials) {
    for (int i = 1; i <= 3; ++i) {
        AdPacing::backOut(rowOf<Game07Scene>());
        AdPacing::setUp(AdPacing::kPicker);
    }
    // On the third back-out this game shows an interstitial itself, without clearing the count.
    // The picker then still finds 3, shows its feed and a second interstitial, and only then
    // resets.
    EXPECT_EQ(adCalls(), (Calls{"showKidozFeed", "showKidozFeed", "showKidozInterstitial",
                                "showKidozFeed", "showKidozInterstitial"}));
    EXPECT_EQ(aborted(), 0);
}

TEST_F(Pacing, AnAbortedCounterAboveThreeOnlyGrows) {
    // The checks are for exactly 3, so a count that starts at 4 has passed them: five back-outs
    // take it to 9 with no interstitial and no reset.
    store().setInteger(StoredKeys::kKidozCounterAborted, 4);
    for (int i = 0; i < 5; ++i) {
        AdPacing::backOut(rowOf<Game07Scene>());
        AdPacing::setUp(AdPacing::kPicker);
    }
    EXPECT_EQ(aborted(), 9);
    EXPECT_EQ(adCalls(), Calls(5, "showKidozFeed"));
}

}  // namespace
}  // namespace gloomberry::testing
