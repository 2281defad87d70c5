// The grown-ups' side of the real runner, driven line by line over its
// standard input as an outside driver would: kiosk mode (the window's close
// request, the back key on the main menu, the parent lock that decides), the
// settings page behind the lock, what of it survives a restart, and the
// command line's overrides. Read from the answers, the dumps and the trace.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProtocolRunner.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr unsigned kSeed = 7;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using Runner = testsupport::ProtocolRunner;

// The JSON object of the node called name in a dump line, as text (up to its children).
std::string node(const std::string& dump, const std::string& name) {
    const auto at = dump.find("\"name\":\"" + name + "\"");
    if (at == std::string::npos) return "";
    const auto start = dump.rfind('{', at);
    return dump.substr(start, dump.find("\"children\"", at) - start);
}

std::string field(const std::string& object, const std::string& key) {
    const auto at = object.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    auto from = at + key.size() + 3;
    if (object[from] == '"') return object.substr(from + 1, object.find('"', from + 1) - from - 1);
    return object.substr(from, object.find_first_of(",}", from) - from);
}

class GrownUps : public ::testing::Test {
protected:
    std::string trace() const { return readAll(dir_ + "/trace.jsonl"); }

    // The digits the open lock asks for, as the digit buttons' names.
    static std::vector<std::string> askedDigits(Runner& run) {
        static const std::map<std::string, int> words = {{"one", 1},   {"two", 2},   {"three", 3},
                                                         {"four", 4},  {"five", 5},  {"six", 6},
                                                         {"seven", 7}, {"eight", 8}, {"nine", 9}};
        std::istringstream question(field(node(run.ask("dump -"), "lock_question"), "text"));
        std::vector<std::string> digits;
        for (std::string word; std::getline(question >> std::ws, word, ',');)
            digits.push_back("@digit_" + std::to_string(words.at(word)));
        return digits;
    }

    static bool lockShown(Runner& run) {
        return field(node(run.ask("dump -"), "lock"), "visible") == "true";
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

    const std::string t = trace();
    EXPECT_NE(t.find("\"label\":\"INCORRECT INPUT\""), std::string::npos);
    const auto quit = t.find("\"label\":\"correct input for QUIT\"");
    ASSERT_NE(quit, std::string::npos);
    EXPECT_EQ(t.find("\"kind\":\"end\""), t.find("\"kind\":\"end\"", quit))
        << "ends only after the answer";
    EXPECT_NE(t.find("\"kind\":\"end\"", quit), std::string::npos);
}

TEST_F(GrownUps, WithoutKioskModeTheCloseRequestEndsTheGame) {
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    EXPECT_EQ(run.ask("close"), "ok");
    EXPECT_EQ(run.ask("wait 0.1"), "EOF");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_NE(trace().find("\"kind\":\"end\""), std::string::npos);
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
        EXPECT_NE(trace().find("\"file\":\"audio/qn_7_2.mp3\",\"voice\":true,\"volume\":0.3"),
                  std::string::npos);
    }
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    openSettings(run);
    const std::string page = run.ask("dump -");
    EXPECT_EQ(field(node(page, "music_value"), "text"), "80%");
    EXPECT_EQ(field(node(page, "effects_value"), "text"), "50%");
    EXPECT_EQ(field(node(page, "voice_value"), "text"), "30%");
    const std::map<std::string, std::string> switches = {
        {"mute", "off"}, {"fullscreen", "on"}, {"kiosk", "on"}, {"quiet", "off"}};
    for (const auto& [name, state] : switches)
        EXPECT_EQ(field(node(page, name), "texture"), "0_moreSection/settings/bn_" + state + ".png")
            << name;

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
    const std::string t = trace();
    EXPECT_NE(t.find("\"file\":\"audio/bg_1.mp3\",\"loop\":true,\"volume\":0.8"),
              std::string::npos);
    EXPECT_NE(t.find("\"file\":\"audio/button.mp3\",\"volume\":0.5"), std::string::npos);
    EXPECT_NE(t.find("\"file\":\"audio/qn_7_1.mp3\",\"voice\":true,\"volume\":0.3"),
              std::string::npos);
    EXPECT_EQ(t.find("\"volume\":1.0"), std::string::npos) << "no play at full volume";
    EXPECT_NE(t.find("Kiosk mode: the parent lock's answer quits"), std::string::npos);
}

TEST_F(GrownUps, CommandLineFlagsOverrideTheStoredSettingsForOneRun) {
    {
        Runner run(dir_, kSeed, {"--mute", "--kiosk"});
        run.ask("wait 2");
        EXPECT_EQ(run.ask("close"), "ok");
        EXPECT_EQ(run.ask("expect-scene MainMenuScene"), "ok") << "kiosk mode from the flag";
        run.ask("tap @lock_close");
        openSettings(run);
        const std::string page = run.ask("dump -");
        EXPECT_EQ(field(node(page, "mute"), "texture"), "0_moreSection/settings/bn_on.png");
        EXPECT_EQ(field(node(page, "kiosk"), "texture"), "0_moreSection/settings/bn_on.png");
        run.ask("quit");
        run.finish();
        EXPECT_NE(trace().find("\"text\":\"Sound muted\""), std::string::npos);
    }
    // Nothing of the flags was stored: the next run is a plain one.
    Runner run(dir_, kSeed);
    run.ask("wait 2");
    EXPECT_EQ(run.ask("close"), "ok");
    EXPECT_EQ(run.ask("wait 0.1"), "EOF");
    EXPECT_EQ(trace().find("\"text\":\"Sound muted\""), std::string::npos);
    EXPECT_EQ(readAll(dir_ + "/store").find("settings-"), std::string::npos);
}

}  // namespace
