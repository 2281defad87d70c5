// Which ad calls each scene makes, as one table: the feed call at set-up, the
// interstitial check that follows it, and the check after a game's back button.
// Scenes call these with their own class name; a scene that is not in the
// table (the door, the parents' pages) makes no ad call and the feed stays as
// the previous scene left it.
//
//     AdPacing::setUp("Game04Scene");   // bottomKidozFeed; interstitial if completed = 3
//     AdPacing::backOut("Game07Scene"); // incKidozCounterAbort; interstitial if aborted = 3
#pragma once

#include <string_view>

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
        std::string_view scene;
        Feed feed;
        Interstitial atSetUp;
        // After the back button's increment: request one when "kidozCounter-Aborted" is 3.
        bool interstitialOnBack;
    };

    // The table row of a scene, or nullptr for a scene that makes no ad call.
    static const Row* find(std::string_view scene);

    // The ad step of a scene's set-up (the game picker runs it on its first frame).
    static void setUp(std::string_view scene);
    // A mini-game's back button: advances the aborted counter, then the scene's check.
    static void backOut(std::string_view scene);
};

}  // namespace gloomberry
