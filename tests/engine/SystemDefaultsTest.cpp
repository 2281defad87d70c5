// The system-wide settings file under the user's store: its lines (a table of
// good and bad ones), the keys it fixes against what the store holds, and a
// file that is missing or unreadable.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/SystemDefaults.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Settings;
using engine::SystemDefaults;
using Key = Settings::Key;

struct LineCase {
    const char* line;
    std::map<Key, int> values;  // what the line sets
    const char* problem;        // the log's words for a bad line; "" for a good one
};

const LineCase kLines[] = {
    {"kiosk = on", {{Key::Kiosk, 1}}, ""},
    {"settings-kiosk=1", {{Key::Kiosk, 1}}, ""},
    {"  quiet = no   # the hall is loud", {{Key::QuietWhenHidden, 0}}, ""},
    {"fullscreen = TRUE", {{Key::FullScreen, 1}}, ""},
    {"fullscreen = maybe", {}, "fullscreen takes on or off, not \"maybe\""},
    {"mute = 2", {}, "mute takes on or off, not \"2\""},
    {"music = 40", {{Key::MusicVolume, 40}}, ""},
    {"settings-voiceVolume = 70%", {{Key::VoiceVolume, 70}}, ""},
    {"effects = 101", {}, "effects takes a whole percent from 0 to 100, not \"101\""},
    {"effects = -5", {}, "takes a whole percent"},
    {"effects = loud", {}, "takes a whole percent"},
    {"music =", {}, "takes a whole percent"},
    {"idle = 5", {{Key::IdleReturn, 5}}, ""},
    {"idle = 10 min", {{Key::IdleReturn, 10}}, ""},
    {"idle = off", {{Key::IdleReturn, 0}}, ""},
    {"idle = 3", {}, "idle takes off, 2, 5 or 10 (minutes), not \"3\""},
    {"playtime = 45", {{Key::PlayTime, 45}}, ""},
    {"settings-playTimeMinutes = 60 min", {{Key::PlayTime, 60}}, ""},
    {"playtime = off", {{Key::PlayTime, 0}}, ""},
    {"playtime = 15", {}, "playtime takes off, 10, 20, 30, 45 or 60 (minutes), not \"15\""},
    {"hidden = 3, 5", {{Key::HiddenGames, 0b10100}}, ""},
    {"settings-hiddenGames = 7,1,1", {{Key::HiddenGames, 0b1000001}}, ""},
    {"hidden = none", {{Key::HiddenGames, 0}}, ""},
    {"hidden = 8", {}, "hidden takes game numbers from 1 to 7 (\"3, 5\") or none, not \"8\""},
    {"hidden = 0", {}, "hidden takes game numbers"},
    {"hidden = 3 5", {}, "hidden takes game numbers"},
    {"hidden = 3,,", {{Key::HiddenGames, 0b100}}, ""},
    {"hidden = 3, five", {}, "hidden takes game numbers"},
    {"colour = blue", {}, "unknown key \"colour\""},
    {"kiosk on", {}, "\"kiosk on\" is not key = value"},
    {"# kiosk = on", {}, ""},
    {"\t \r", {}, ""},
};

TEST(SystemDefaultsLines, EachLineSetsItsValueOrIsNamedAndSkipped) {
    for (const LineCase& c : kLines) {
        LogRecorder log;
        // Between two good lines, so that a bad one is seen to spoil neither.
        const std::string text = "voice = 10\n" + std::string(c.line) + "\nmute = off\n";
        const SystemDefaults d = SystemDefaults::parse(text, "school.conf");
        std::map<Key, int> expected = {{Key::VoiceVolume, 10}, {Key::Mute, 0}};
        for (const auto& [k, v] : c.values) expected[k] = v;
        EXPECT_EQ(d.values, expected) << c.line;
        if (*c.problem) {
            ASSERT_EQ(d.problems.size(), 1u) << c.line;
            EXPECT_EQ(d.problems[0].rfind("line 2: ", 0), 0u) << d.problems[0];
            EXPECT_NE(d.problems[0].find(c.problem), std::string::npos) << d.problems[0];
            EXPECT_EQ(log.count("System settings: school.conf line 2: "), 1) << c.line;
            EXPECT_EQ(log.count("skipped"), 1) << c.line;
        } else {
            EXPECT_TRUE(d.problems.empty()) << c.line << ": " << d.problems[0];
            EXPECT_TRUE(log.lines().empty()) << c.line;
        }
        EXPECT_EQ(d.fixed, 0u) << c.line;
    }
}

TEST(SystemDefaultsLines, FixedNamesEachSettingAndAnUnknownNameSpoilsNoOther) {
    LogRecorder log;
    const SystemDefaults d = SystemDefaults::parse(
        "fixed = kiosk, settings-musicVolume,, sound ,quiet, playtime\n", "f");
    Settings s;
    s.fixed = d.fixed;
    EXPECT_TRUE(s.isFixed(Key::Kiosk));
    EXPECT_TRUE(s.isFixed(Key::MusicVolume));
    EXPECT_TRUE(s.isFixed(Key::QuietWhenHidden));
    EXPECT_TRUE(s.isFixed(Key::PlayTime));
    EXPECT_FALSE(s.isFixed(Key::Mute));
    ASSERT_EQ(d.problems.size(), 1u);
    EXPECT_EQ(d.problems[0], "line 1: unknown setting \"sound\" in fixed");
}

// The file lies under the store: the store wins for what it holds, except
// for the fixed keys, which keep the file's value or, without one, the
// built-in default; and a fixed key is never written to the store.
TEST(SystemDefaultsOverStore, TheStoreWinsExceptForFixedKeys) {
    engine::Store store;
    store.setInteger("settings-musicVolume", 30);
    store.setInteger("settings-effectsVolume", 20);
    store.setInteger("settings-kiosk", 0);
    store.setInteger("settings-mute", 1);
    const SystemDefaults d = SystemDefaults::parse(
        "music = 90\neffects = 60\nvoice = 50\nkiosk = on\nfixed = kiosk, mute, effects\n", "f");
    const Settings s = Settings::load(store, d);
    EXPECT_EQ(s.musicVolume, 30) << "the store's own";
    EXPECT_EQ(s.voiceVolume, 50) << "the file's, the store holding none";
    EXPECT_EQ(s.effectsVolume, 60) << "fixed by the file";
    EXPECT_TRUE(s.kiosk) << "fixed by the file";
    EXPECT_FALSE(s.mute) << "fixed at the built-in default";

    s.save(store, Key::Kiosk);
    s.save(store, Key::MusicVolume);
    EXPECT_EQ(store.getInteger("settings-kiosk"), 0) << "a fixed key is not written";
    EXPECT_EQ(store.getInteger("settings-musicVolume"), 30);
}

// The hidden games as a school sets them: the file's list, the store's own
// choice over it unless fixed, and a stored number with bits of no game.
TEST(SystemDefaultsOverStore, HiddenGamesFollowTheFileTheStoreAndFixed) {
    struct Case {
        const char* file;
        int stored;  // -1: none stored
        int hidden;
    };
    const Case cases[] = {
        {"hidden = 3, 5\n", -1, 0b10100},
        {"hidden = 3, 5\n", 0b1, 0b1},
        {"hidden = 3, 5\nfixed = hidden\n", 0b1, 0b10100},
        {"fixed = hidden\n", 0b1111111, 0},
        {"", 0x7fffffff, 0b1111111},
    };
    for (const Case& c : cases) {
        engine::Store store;
        if (c.stored >= 0) store.setInteger("settings-hiddenGames", c.stored);
        const Settings s = Settings::load(store, SystemDefaults::parse(c.file, "f"));
        EXPECT_EQ(s.hiddenGames, c.hidden) << c.file << " over " << c.stored;
        for (int game = 1; game <= Settings::kGames; ++game)
            EXPECT_EQ(s.isGameHidden(game), ((c.hidden >> (game - 1)) & 1) != 0);
    }
}

TEST(SystemDefaultsFile, AMissingFileIsSilentAndAnUnreadableOneIsOneLine) {
    TempFolder folder("system");
    LogRecorder log;
    EXPECT_TRUE(SystemDefaults::read(folder.file("none.conf")).values.empty());
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(SystemDefaults::read(folder.str()).values.empty()) << "a folder";
    EXPECT_EQ(log.count("System settings: cannot read " + folder.str()), 1);

    folder.write("settings.conf", "# the lab\nkiosk = yes\n");
    const SystemDefaults d = SystemDefaults::read(folder.file("settings.conf"));
    EXPECT_EQ(d.values, (std::map<Key, int>{{Key::Kiosk, 1}}));
    EXPECT_EQ(log.count("System settings from " + folder.file("settings.conf")), 1);
}

}  // namespace
}  // namespace enginetest
