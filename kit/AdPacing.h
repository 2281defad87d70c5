// Which ad calls each scene makes: the feed call at set-up, the interstitial
// check that follows it, and the check after a game's back button. A scene
// passes its own row: the menus theirs from here, a game the row of its frame
// row (games/GameFrame.cpp), so no table is keyed by a typed class name. A
// scene with no row (the door, the parents' pages) makes no ad call and the
// feed stays as the previous scene left it.
//
//     AdPacing::setUp(AdPacing::kPicker);  // showKidozFeed; interstitial if aborted = 3
//     AdPacing::backOut(AdPacing::kGame);  // incKidozCounterAbort, then the row's check
#pragma once

namespace gloomberry {

class AdPacing {
public:
    enum class Feed { None, Show, Hide, Bottom };
    enum class Interstitial {
        None,
        // when "kidozCounter-Completed" is 3
        WhenCompletedIsThree,
        // when "kidozCounter-Aborted" is 3: first reset it (3 becomes 0), then request
        ResetAbortedAtThree,
    };

    struct Row {
        Feed feed;
        Interstitial atSetUp;
        // After the back button's increment: request one when "kidozCounter-Aborted" is 3.
        bool interstitialOnBack;
    };

    // The rows of the menus and a game's usual one.
    static constexpr Row kMainMenu{Feed::Hide, Interstitial::None, false};
    static constexpr Row kPicker{Feed::Show, Interstitial::ResetAbortedAtThree, false};
    static constexpr Row kThemePicker{Feed::Show, Interstitial::None, false};
    static constexpr Row kGame{Feed::Bottom, Interstitial::WhenCompletedIsThree, false};
    // No ad call at all (the door).
    static constexpr Row kNone{Feed::None, Interstitial::None, false};

    // The ad step of a scene's set-up (the game picker runs it on its first frame).
    static void setUp(const Row& row);
    // A mini-game's back button: advances the aborted counter, then the row's check.
    static void backOut(const Row& row);
};

}  // namespace gloomberry
