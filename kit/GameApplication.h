// The one application object of the game. The start hook creates it and it
// lives until the process ends. Besides the engine's launch and
// background/foreground calls it holds the only state that outlives a scene
// (plain integers, zero at start, never stored), the three stored-counter
// operations that pace the ads and the games' progress record (Progress).
//
//     GameApplication* app = GameApplication::getDelegate();
//     app->levelCounter += 1;
#pragma once

#include <array>
#include <cstdint>

#include "engine/Application.h"
#include "kit/LinkConfig.h"
#include "kit/PlayTime.h"
#include "kit/Progress.h"

namespace gloomberry {

class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    // The running GameApplication (the engine's current application object).
    static GameApplication* getDelegate();

    // Red, green, blue, alpha 8 bits; depth 24; stencil 8.
    void initGLContextAttrs() override;
    // Starts analytics, records the first launch, resets the ad counters,
    // chooses the design resolution and the "2x" search path, reads the links
    // of the parents' pages, runs the splash, and starts the idle return and
    // the play-time count.
    bool applicationDidFinishLaunching() override;
    // Stop and start the frame loop (and with it the play-time count); the
    // play time and the time a game counted are stored on the way to the
    // background; sound and ads are left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The game being played counts as left, and the play time is stored.
    void applicationWillTerminate() override;

    // "rateCounter": a + 1 while a <= 2, else 1.
    void incRateCounter();
    // "kidozCounter-Completed": a + 1 while a <= 2, else 1.
    void incKidozCounterComplete();
    // "kidozCounter-Aborted": 0 when a = 3, else a + 1.
    void incKidozCounterAbort();

    // The parents' pages' links, read at launch (empty when the file is missing).
    const LinkConfig& links() const { return links_; }
    // Today's play time against the grown-ups' limit; when it is used up the
    // goodnight screen takes over (started at launch).
    PlayTime& playTime() { return playTime_; }
    // What the games record for the grown-ups' progress page.
    Progress& progress() { return progress_; }

    // 1 while the game picker's music plays and its taxi has driven in.
    std::int32_t pickerMusicOn = 0;
    // Stage of the current game visit, or the chosen theme of the decoration game.
    std::int32_t stageCounter = 0;
    // Level of the current game visit, 1 to 3.
    std::int32_t levelCounter = 0;
    // The app store the showcase and the catalogue address: 2 = Google Play.
    std::int32_t storeKind = 0;
    // The picture or level set of stages 1, 2 and 3 of the visit.
    std::array<std::int32_t, 3> stagePicks{};

private:
    LinkConfig links_;
    PlayTime playTime_;
    Progress progress_;
};

}  // namespace gloomberry
