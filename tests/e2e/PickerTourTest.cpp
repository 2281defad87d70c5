// The game picker through the real runner: picker_tour.script from the
// launch to the door, and, for each game sign, the tour's way into the
// picker followed by a tap on the sign. Read from the trace and the dumps the
// script writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/DumpReader.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceQuery.h"

namespace {

using testsupport::Field;
using testsupport::Fields;

class PickerTour : public ::testing::Test {
protected:
    void SetUp() override {
        tour_ = testsupport::readText(std::string(GLOOMBERRY_E2E_DIR) + "/picker_tour.script");
        ASSERT_FALSE(tour_.empty());
    }

    // Runs the runner on script from the work folder (fresh store); the exit status.
    int run(const std::string& script) {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (!entry.is_directory()) std::filesystem::remove(entry.path());
        }
        std::ofstream(dir_ + "/script.txt") << script;
        const std::string cmd = "cd '" + dir_ + "' && '" + GLOOMBERRY_RUNNER +
                                "' --headless --seed 7 --store store --trace trace.jsonl"
                                " --script script.txt >out.txt 2>&1";
        const int raw = std::system(cmd.c_str());
        trace_ = testsupport::readLines(dir_ + "/trace.jsonl");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string file(const std::string& name) { return testsupport::readText(dir_ + "/" + name); }

    // The tour's lines up to and including "# in the picker".
    std::string wayIn() const {
        const std::string marker = "# in the picker\n";
        const size_t at = tour_.find(marker);
        EXPECT_NE(at, std::string::npos);
        return tour_.substr(0, at + marker.size());
    }

    // Index of the first trace line with the fields at or after from, or -1.
    int find(const Fields& fields, int from = 0) const {
        return testsupport::indexMatching(trace_, fields, from);
    }
    int count(const Fields& fields) const { return testsupport::countMatching(trace_, fields); }
    // Each step's line found after the one before it; returns the index of the last.
    int inOrder(const std::vector<Fields>& steps, int from = 0) const {
        int at = from;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int next = find(steps[i], at);
            EXPECT_GE(next, 0) << "missing or out of order after line " << at << ": step " << i + 1;
            if (next < 0) return at;
            at = next + 1;
        }
        return at - 1;
    }

    static bool reached(const std::string& dump, const std::string& screen) {
        const std::optional<testsupport::Dump> d = testsupport::readDump(dump);
        return d && d->scene == screen;
    }
    // The visible flag of the node called name: "true", "false" or "missing".
    static std::string visibility(const std::string& dump, const std::string& name) {
        const std::optional<testsupport::Dump> d = testsupport::readDump(dump);
        const testsupport::DumpNode* n = d ? d->find(name) : nullptr;
        return n ? (n->visible ? "true" : "false") : "missing";
    }

    testsupport::TempFolder folder_{"e2e"};
    const std::string dir_ = folder_.str();
    std::string tour_;
    std::vector<std::string> trace_;
};

TEST_F(PickerTour, FromTheLaunchThroughThePickerAndTheThemePickerToTheDoor) {
    ASSERT_EQ(run(tour_), 0) << file("out.txt");

    // Into the picker from the main menu: the taxi drives in, the music starts.
    const int picker = inOrder({
        Fields{{"kind", "scene"}, {"class", "SplashScene"}},
        Fields{{"kind", "scene"}, {"class", "MainMenuScene"}},
        Fields{{"kind", "screen"}, {"name", "SELECTION"}},
        Fields{{"kind", "music"}, {"op", "play"}, {"file", "audio/bg_2.mp3"}, {"loop", true}},
        Fields{{"kind", "scene"},
               {"class", "SelectionScene"},
               {"transition.type", "fade"},
               {"transition.duration", 0.5}},
        Fields{{"kind", "ad"}, {"call", "showKidozFeed"}},
    });
    EXPECT_TRUE(reached(file("picker_drive.json"), "SelectionScene"));
    EXPECT_EQ(visibility(file("picker_drive.json"), "smoke"), "true") << "driving";
    EXPECT_EQ(visibility(file("picker_parked.json"), "smoke"), "false") << "parked";

    // The theme picker and back: the picker's music goes on, the taxi is parked.
    const int back = inOrder(
        {
            Fields{{"kind", "event"},
                   {"category", "SELECTION"},
                   {"action", "GAME 2 tapped"},
                   {"label", ""}},
            Fields{{"kind", "screen"}, {"name", "GAME 02 SELECTION"}},
            Fields{{"kind", "music"}, {"op", "volume"}, {"value", 0.5}},
            Fields{{"kind", "ad"}, {"call", "showKidozFeed"}},
            Fields{{"kind", "scene"},
                   {"class", "Game02SelectionScene"},
                   {"transition.type", "fade"},
                   {"transition.duration", 1.0}},
            Fields{{"kind", "effect"}, {"op", "play"}, {"file", "audio/qn_7_1.mp3"}},
            Fields{{"kind", "effect"}, {"op", "stopAll"}},
            Fields{{"kind", "screen"}, {"name", "SELECTION"}},
            Fields{{"kind", "music"}, {"op", "volume"}, {"value", 1.0}},
            Fields{{"kind", "scene"},
                   {"class", "SelectionScene"},
                   {"transition.type", "fade"},
                   {"transition.duration", 1.0}},
            Fields{{"kind", "ad"}, {"call", "showKidozFeed"}},
        },
        picker);
    EXPECT_EQ(visibility(file("picker_back.json"), "smoke"), "false");
    EXPECT_EQ(count(Fields{{"op", "play"}, {"file", "audio/bg_2.mp3"}}), 1)
        << "the music never restarts";

    // The back key only logs; the door opens the door room.
    const int key = inOrder({Fields{{"text", "Key with keycode 6 pressed"}}}, back);
    EXPECT_GT(find(Fields{{"kind", "scene"}}, key), find(Fields{{"action", "DOOR tapped"}}, key))
        << "the key left the picker";
    inOrder(
        {
            Fields{{"kind", "event"},
                   {"category", "SELECTION"},
                   {"action", "DOOR tapped"},
                   {"label", ""}},
            Fields{{"kind", "effect"}, {"op", "play"}, {"file", "audio/door.mp3"}},
            Fields{{"kind", "scene"}},
        },
        key);
    EXPECT_TRUE(reached(file("door.json"), "DoorScene")) << file("door.json").substr(0, 200);
    EXPECT_EQ(count(Fields{{"call", "showKidozInterstitial"}}), 0)
        << "no aborted visits, no completed levels";
    for (const char* shot :
         {"picker_drive.png", "picker_parked.png", "theme_picker.png", "picker_door.png"})
        EXPECT_GT(file(shot).size(), 1000u) << shot;
}

TEST_F(PickerTour, EachGameSignReachesItsGame) {
    const char* targets[] = {"Game01Scene", "Game02SelectionScene", "Game03Scene", "Game04Scene",
                             "Game05Scene", "Game06Scene",          "Game07Scene"};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(targets[n - 1]);
        const std::string sign = std::to_string(n);
        ASSERT_EQ(run(wayIn() + "tap @game_" + sign + "\nwait 1.1\ndump target.json\n"), 0)
            << file("out.txt");
        inOrder({
            Fields{{"kind", "event"},
                   {"category", "SELECTION"},
                   {"action", "GAME " + sign + " tapped"},
                   {"label", ""}},
            Fields{{"kind", "effect"}, {"op", "play"}, {"file", "audio/button.mp3"}},
            Fields{{"transition.type", "fade"}, {"transition.duration", 1.0}},
        });
        EXPECT_TRUE(reached(file("target.json"), targets[n - 1]));
    }
}

}  // namespace
