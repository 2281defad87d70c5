// The grown-ups' side of the real runner, driven line by line over its
// standard input as an outside driver would: kiosk mode (the window's close
// request, the back key on the main menu, the parent lock that decides), the
// settings page behind the lock, what of it survives a restart, and the
// command line's overrides. Read from the answers, the dumps and the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/DumpReader.h"
#include "tests/support/FileText.h"
#include "tests/support/ProtocolRunner.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceQuery.h"

namespace {

constexpr unsigned kSeed = 7;

using Runner = testsupport::ProtocolRunner;

using testsupport::Fields;

// The running screen as the runner dumps it.
testsupport::Dump dumpOf(Runner& run) {
    std::optional<testsupport::Dump> d = testsupport::readDump(run.ask("dump -"));
    EXPECT_TRUE(d) << "the answer to dump - is a dump";
    return d ? std::move(*d) : testsupport::Dump{};
}

// A node's text or picture ("" when there is no such node or value).
std::string textOf(const testsupport::Dump& d, const std::string& name) {
    const testsupport::DumpNode* n = d.find(name);
    return n && n->text ? *n->text : "";
}
std::string textureOf(const testsupport::Dump& d, const std::string& name) {
    const testsupport::DumpNode* n = d.find(name);
    return n && n->texture ? *n->texture : "";
}

class GrownUps : public ::testing::Test {
protected:
    std::vector<std::string> trace() const { return testsupport::readLines(dir_ + "/trace.jsonl"); }
    int traced(const Fields& fields) const { return testsupport::countMatching(trace(), fields); }

    // The digits the open lock asks for, as the digit buttons' names.
    static std::vector<std::string> askedDigits(Runner& run) {
        int digits[3] = {};
        EXPECT_TRUE(testsupport::readLockQuestion(textOf(dumpOf(run), "lock_question"), digits));
        std::vector<std::string> names;
        for (int d : digits) names.push_back("@digit_" + std::to_string(d));
        return names;
    }

    static bool lockShown(Runner& run) {
        const testsupport::Dump d = dumpOf(run);
        const testsupport::DumpNode* lock = d.find("lock");
        return lock && lock->shown;
    }

    // From the main menu through the info button's lock to the settings page.
    static void openSettings(Runner& run) {
        ASSERT_EQ(run.ask("tap @info"), "ok");
        for (const std::string& d : askedDigits(run)) ASSERT_EQ(run.ask("tap " + d), "ok");
        run.ask("wait 1.5");
        ASSERT_EQ(run.ask("expect-scene FocusAreasScene"), "ok");
        ASSERT_EQ(run.ask("tap @settings"), "ok");
        run.ask("wait 1.5");
        ASSERT_EQ(run.ask("expect-scene SettingsScene"), "ok");
    }

    testsupport::TempFolder folder_{"grownups"};
    const std::string dir_ = folder_.str();
};

TEST_F(GrownUps, KioskModeKeepsTheGameUntilTheLockAnswersQuit) {
    Runner run(dir_, kSeed, {"--kiosk"});
    run.ask("wait 2");
    ASSERT_EQ(run.ask("expect-scene MainMenuScene"), "ok");

    // The close request and the back key each ask the lock instead of ending.
    for (const char* request : {"close", "key 6"}) {
        ASSERT_EQ(run.ask(request), "ok") << request;
        run.ask("wait 0.2");
        EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok") << request;
        EXPECT_TRUE(lockShown(run)) << request;
        ASSERT_EQ(run.ask("tap @lock_close"), "ok");
        EXPECT_FALSE(lockShown(run));
    }

    // A wrong answer (the right digits in another order) shakes the lock shut.
    run.ask("close");
    std::vector<std::string> digits = askedDigits(run);
    for (int i : {2, 1, 0}) run.ask("tap " + digits[i]);
    run.ask("wait 0.6");
    EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok");
    EXPECT_FALSE(lockShown(run));

    // The right one ends the app.
    run.ask("close");
    digits = askedDigits(run);
    for (const std::string& d : digits) run.ask("tap " + d);
    run.ask("wait 0.5");
    EXPECT_EQ(run.ask("wait 0.1"), "EOF");
    EXPECT_EQ(run.finish(), 0);

    const std::vector<std::string> t = trace();
    EXPECT_GE(testsupport::countMatching(t, {{"label", "INCORRECT INPUT"}}), 1);
    const int quit = testsupport::indexMatching(t, {{"label", "correct input for QUIT"}});
    ASSERT_GE(quit, 0);
    const Fields end = {{"kind", "end"}};
    EXPECT_EQ(testsupport::indexMatching(t, end), testsupport::indexMatching(t, end, quit))
        << "ends only after the answer";
    EXPECT_GE(testsupport::indexMatching(t, end, quit), 0);
}

TEST_F(GrownUps, WithoutKioskModeTheCloseRequestEndsTheGame) {
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    EXPECT_EQ(run.ask("close"), "ok");
    EXPECT_EQ(run.ask("wait 0.1"), "EOF");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_GE(traced({{"kind", "end"}}), 1);
}

TEST_F(GrownUps, EverySettingSurvivesARestartAndTheVolumesReachEachPlay) {
    {
        Runner run(dir_, kSeed);
        run.ask("wait 2");
        openSettings(run);
        for (const auto& [button, taps] : std::vector<std::pair<std::string, int>>{
                 {"@music_minus", 2}, {"@effects_minus", 5}, {"@voice_minus", 7}})
            for (int i = 0; i < taps; ++i) ASSERT_EQ(run.ask("tap " + button), "ok");
        for (const char* button : {"@fullscreen", "@kiosk", "@quiet"})
            run.ask(std::string("tap ") + button);
        run.ask("quit");
        run.finish();
        // The voice row lets the grown-up hear the new level at once.
        EXPECT_GE(traced({{"file", "audio/qn_7_2.mp3"}, {"voice", true}, {"volume", 0.3}}), 1);
    }
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    openSettings(run);
    const testsupport::Dump page = dumpOf(run);
    EXPECT_EQ(textOf(page, "music_value"), "80%");
    EXPECT_EQ(textOf(page, "effects_value"), "50%");
    EXPECT_EQ(textOf(page, "voice_value"), "30%");
    const std::map<std::string, std::string> switches = {
        {"mute", "off"}, {"fullscreen", "on"}, {"kiosk", "on"}, {"quiet", "off"}};
    for (const auto& [name, state] : switches)
        EXPECT_EQ(textureOf(page, name), "0_moreSection/settings/bn_" + state + ".png") << name;

    // The second run's sound: the menu's music at 0.8, the picker's button at 0.5, the
    // theme picker's spoken question at 0.3.
    run.ask("tap @close");
    run.ask("wait 1.5");
    run.ask("tap @play");
    run.ask("wait 3.5");
    run.ask("tap @game_2");
    run.ask("wait 2.5");
    EXPECT_EQ(run.ask("expect-scene Game02SelectionScene"), "ok");
    run.ask("quit");
    run.finish();
    EXPECT_GE(traced({{"file", "audio/bg_1.mp3"}, {"loop", true}, {"volume", 0.8}}), 1);
    EXPECT_GE(traced({{"file", "audio/button.mp3"}, {"volume", 0.5}}), 1);
    EXPECT_GE(traced({{"file", "audio/qn_7_1.mp3"}, {"voice", true}, {"volume", 0.3}}), 1);
    EXPECT_EQ(traced({{"op", "play"}, {"volume", 1.0}}), 0) << "no play at full volume";
    EXPECT_EQ(traced({{"text", "Kiosk mode: the parent lock's answer quits"}}), 1);
}

// The settings page's one line about the store; the game plays on either way.
TEST_F(GrownUps, TheSettingsPageSaysWhenTheStoreIsDamagedOrCannotBeWritten) {
    const struct {
        const char* what;
        void (*prepare)(const testsupport::TempFolder& folder);
        const char* line;  // a part of the line; nullptr: no line
    } cases[] = {
        {"a sound store", [](const testsupport::TempFolder&) {}, nullptr},
        {"a damaged store", [](const testsupport::TempFolder& f) { f.write("store", "garbage\n"); },
         "damaged"},
        {"a folder where the store's file goes",
         [](const testsupport::TempFolder& f) {
             std::filesystem::create_directories(f.file("store"));
         },
         "cannot be saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ + "/store");
        c.prepare(folder_);
        Runner run(dir_, kSeed);
        run.ask("wait 2");
        openSettings(run);
        const std::string line = textOf(dumpOf(run), "store_trouble");
        if (c.line)
            EXPECT_NE(line.find(c.line), std::string::npos) << line;
        else
            EXPECT_EQ(line, "");
        // A change still takes effect for the session.
        ASSERT_EQ(run.ask("tap @music_minus"), "ok");
        EXPECT_EQ(textOf(dumpOf(run), "music_value"), "90%");
        run.ask("quit");
        run.finish();
    }
}

TEST_F(GrownUps, CommandLineFlagsOverrideTheStoredSettingsForOneRun) {
    {
        Runner run(dir_, kSeed, {"--mute", "--kiosk"});
        run.ask("wait 2");
        EXPECT_EQ(run.ask("close"), "ok");
        EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok") << "kiosk mode from the flag";
        run.ask("tap @lock_close");
        openSettings(run);
        const testsupport::Dump page = dumpOf(run);
        EXPECT_EQ(textureOf(page, "mute"), "0_moreSection/settings/bn_on.png");
        EXPECT_EQ(textureOf(page, "kiosk"), "0_moreSection/settings/bn_on.png");
        run.ask("quit");
        run.finish();
        EXPECT_GE(traced({{"text", "Sound muted"}}), 1);
    }
    // Nothing of the flags was stored: the next run is a plain one.
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    EXPECT_EQ(run.ask("close"), "ok");
    EXPECT_EQ(run.ask("wait 0.1"), "EOF");
    EXPECT_EQ(traced({{"text", "Sound muted"}}), 0);
    EXPECT_EQ(testsupport::readText(dir_ + "/store").find("settings-"), std::string::npos);
}

// A school's file sets kiosk mode and a volume and fixes kiosk mode; the
// technician's hand-edited store is damaged. The store is kept aside whole,
// the kiosk holds, the page says in one line that the settings were reset and shows kiosk mode
// greyed, and the file's bad line is named in the log.
TEST_F(GrownUps, ASchoolsFileHoldsOverAHandEditedStoreThatIsKeptAside) {
    folder_.write("system-settings.conf",
                  "# the lab\nkiosk = on\nmusic = 60\nfixed = kiosk\nvolume 20\n");
    folder_.write("store", "settings-kiosk=0\n");
    {
        Runner run(dir_, kSeed);
        run.ask("wait 2");
        EXPECT_EQ(run.ask("close"), "ok");
        EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok") << "the kiosk holds";
        run.ask("tap @lock_close");
        openSettings(run);
        testsupport::Dump page = dumpOf(run);
        EXPECT_EQ(textOf(page, "music_value"), "60%");
        EXPECT_EQ(textureOf(page, "kiosk"), "0_moreSection/settings/bn_on.png");
        const testsupport::DumpNode* kiosk = page.find("kiosk");
        ASSERT_TRUE(kiosk && kiosk->enabled);
        EXPECT_FALSE(*kiosk->enabled);
        EXPECT_EQ(textOf(page, "kiosk_school"), "set by your school");
        EXPECT_EQ(textOf(page, "music_school"), "") << "only fixed rows say so";
        EXPECT_EQ(textOf(page, "store_trouble"),
                  "The saved settings were damaged and have been reset.");
        run.ask("tap @kiosk");
        EXPECT_EQ(textureOf(dumpOf(run), "kiosk"), "0_moreSection/settings/bn_on.png");
        run.ask("quit");
        run.finish();
    }
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().filename().string().rfind("store.damaged-", 0) == 0)
            kept.push_back(e.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::readText(kept[0]), "settings-kiosk=0\n");
    EXPECT_EQ(traced({{"text", "Store: " + dir_ + "/store is damaged (17 bytes); kept as " +
                                   kept[0] + ", starting empty"}}),
              1);
    EXPECT_EQ(traced({{"text", "System settings: " + dir_ +
                                   "/system-settings.conf line 5: \"volume 20\" is not key = "
                                   "value; skipped"}}),
              1);

    // The next start finds a good store: no trouble line, and the kiosk still holds.
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    EXPECT_EQ(run.ask("close"), "ok");
    EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok");
    run.ask("tap @lock_close");
    openSettings(run);
    EXPECT_EQ(textOf(dumpOf(run), "store_trouble"), "");
    run.ask("quit");
}

// The school's idle time: two minutes without a touch or a key on the game
// picker and the game goes back to the main menu; a key starts the count again.
TEST_F(GrownUps, AfterTheIdleTimeTheGameGoesBackToTheMainMenu) {
    folder_.write("system-settings.conf", "idle = 2 min\n");
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    run.ask("tap @play");
    run.ask("wait 60");
    EXPECT_EQ(run.ask("expect-scene SelectionScene"), "ok");
    run.ask("key 1004");  // a key the picker only logs
    run.ask("wait 70");
    EXPECT_EQ(run.ask("expect-scene SelectionScene"), "ok") << "130 s on, 70 s since the key";
    run.ask("wait 52");
    EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok");
    run.ask("wait 130");
    EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok") << "the main menu stays";
    run.ask("quit");
    run.finish();
    EXPECT_GE(traced({{"kind", "idle"}, {"minutes", 2}}), 2);
    EXPECT_EQ(traced({{"text", "Idle for 2 minutes: back to the main menu"}}), 1);
}

// The school's play time through the real runner: ten minutes a day (fixed),
// the background not counted, the goodnight screen deaf to the back key, and
// the lock's right answer back to the main menu with one more period.
TEST_F(GrownUps, ASchoolsPlayTimeEndsWithGoodnightAndTheBackgroundDoesNotCount) {
    folder_.write("system-settings.conf", "playtime = 10\nfixed = playtime\n");
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    run.ask("tap @play");
    run.ask("wait 300");
    run.ask("background");
    run.ask("wait 900");
    run.ask("foreground");
    run.ask("wait 290");
    EXPECT_EQ(run.ask("expect-scene SelectionScene"), "ok") << "about 592 s counted";
    run.ask("wait 10");
    EXPECT_EQ(run.ask("expect-scene GoodnightScene"), "ok");
    run.ask("key 6");
    run.ask("wait 2");
    EXPECT_EQ(run.ask("expect-scene GoodnightScene"), "ok") << "the back key leads nowhere";
    ASSERT_EQ(run.ask("tap @grownups"), "ok");
    for (const std::string& d : askedDigits(run)) ASSERT_EQ(run.ask("tap " + d), "ok");
    run.ask("wait 1.5");
    EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok");
    run.ask("quit");
    run.finish();
    EXPECT_EQ(traced({{"text", "Play time: the 10 minutes of today are used up; good night"}}), 1);
    EXPECT_EQ(traced({{"text", "Play time: 10 more minutes today"}}), 1);
    EXPECT_GE(traced({{"kind", "store"}, {"key", "playTime-extraSeconds"}, {"value", 600}}), 1)
        << "ten minutes more, kept";
    EXPECT_EQ(traced({{"kind", "store"}, {"key", "playTime-seconds"}, {"value", 302}}), 1)
        << "kept on the way to the background, once";
}

}  // namespace
