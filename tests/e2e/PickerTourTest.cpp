// The game picker through the real runner: picker_tour.script from the
// launch to the door, and, for each game sign, the tour's way into the
// picker followed by a tap on the sign. Read from the trace and the dumps the
// script writes. A screen that is not built yet is a placeholder that names
// it, and counts as reached.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class PickerTour : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/gloomberry_e2e_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
        tour_ = readAll(std::string(GLOOMBERRY_E2E_DIR) + "/picker_tour.script");
        ASSERT_FALSE(tour_.empty());
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Runs the runner on script from the work folder (fresh store); the exit status.
    int run(const std::string& script) {
        std::system(("rm -f '" + dir_ + "'/*").c_str());
        std::ofstream(dir_ + "/script.txt") << script;
        const std::string cmd = "cd '" + dir_ + "' && '" + GLOOMBERRY_RUNNER +
                                "' --headless --seed 7 --store store --trace trace.jsonl"
                                " --script script.txt >out.txt 2>&1";
        const int raw = std::system(cmd.c_str());
        trace_ = lines(readAll(dir_ + "/trace.jsonl"));
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string file(const std::string& name) { return readAll(dir_ + "/" + name); }

    // The tour's lines up to and including "# in the picker".
    std::string wayIn() const {
        const std::string marker = "# in the picker\n";
        const size_t at = tour_.find(marker);
        EXPECT_NE(at, std::string::npos);
        return tour_.substr(0, at + marker.size());
    }

    // The tour enters the picker through the main menu's play button, which
    // a placeholder main menu does not have.
    bool mainMenuIsAPlaceholder() {
        run("wait 1.6\ndump menu.json\n");
        return reached(file("menu.json"), "MainMenuScene") &&
               file("menu.json").find("\"scene\":\"PlaceholderScene\"") != std::string::npos;
    }

    // Index of the first trace line containing text at or after from, or -1.
    int find(const std::string& text, int from = 0) const {
        for (int i = std::max(0, from); i < static_cast<int>(trace_.size()); ++i)
            if (trace_[i].find(text) != std::string::npos) return i;
        return -1;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : trace_) n += l.find(text) != std::string::npos;
        return n;
    }
    // Each text found after the one before it; returns the index of the last.
    int inOrder(const std::vector<std::string>& steps, int from = 0) const {
        int at = from;
        for (const auto& step : steps) {
            const int next = find(step, at);
            EXPECT_GE(next, 0) << "missing or out of order after line " << at << ": " << step;
            if (next < 0) return at;
            at = next + 1;
        }
        return at - 1;
    }

    static bool reached(const std::string& dump, const std::string& screen) {
        if (dump.find("\"scene\":\"" + screen + "\"") != std::string::npos) return true;
        return dump.find("\"scene\":\"PlaceholderScene\"") != std::string::npos &&
               dump.find("\"text\":\"" + screen + "\"") != std::string::npos;
    }
    // The "visible" field of the dump entry of the node called name.
    static std::string visibility(const std::string& dump, const std::string& name) {
        const size_t at = dump.find("\"name\":\"" + name + "\"");
        if (at == std::string::npos) return "missing";
        const size_t v = dump.find("\"visible\":", at);
        return dump.substr(v + 10, dump[v + 10] == 't' ? 4 : 5);
    }

    std::string dir_;
    std::string tour_;
    std::vector<std::string> trace_;
};

TEST_F(PickerTour, FromTheLaunchThroughThePickerAndTheThemePickerToTheDoor) {
    ASSERT_FALSE(mainMenuIsAPlaceholder()) << "the main menu shows no play button";
    ASSERT_EQ(run(tour_), 0) << file("out.txt");

    // Into the picker from the main menu: the taxi drives in, the music starts.
    const int picker = inOrder({
        "\"kind\":\"scene\",\"class\":\"SplashScene\"",
        "\"kind\":\"scene\",\"class\":\"MainMenuScene\"",
        "\"kind\":\"screen\",\"name\":\"SELECTION\"",
        "\"kind\":\"music\",\"op\":\"play\",\"file\":\"audio/bg_2.mp3\",\"loop\":true",
        "\"kind\":\"scene\",\"class\":\"SelectionScene\",\"transition\":{\"type\":\"fade\","
        "\"duration\":0.5",
        "\"kind\":\"ad\",\"call\":\"showKidozFeed\"",
    });
    EXPECT_TRUE(reached(file("picker_drive.json"), "SelectionScene"));
    EXPECT_EQ(visibility(file("picker_drive.json"), "smoke"), "true") << "driving";
    EXPECT_EQ(visibility(file("picker_parked.json"), "smoke"), "false") << "parked";

    // The theme picker and back: the picker's music goes on, the taxi is parked.
    const int back = inOrder(
        {
            "\"kind\":\"event\",\"category\":\"SELECTION\",\"action\":\"GAME 2 "
            "tapped\",\"label\":\"\"",
            "\"kind\":\"screen\",\"name\":\"GAME 02 SELECTION\"",
            "\"kind\":\"music\",\"op\":\"volume\",\"value\":0.5",
            "\"kind\":\"ad\",\"call\":\"showKidozFeed\"",
            "\"kind\":\"scene\",\"class\":\"Game02SelectionScene\",\"transition\":{\"type\":"
            "\"fade\",\"duration\":1.0",
            "\"kind\":\"effect\",\"op\":\"play\",\"file\":\"audio/qn_7_1.mp3\"",
            "\"kind\":\"effect\",\"op\":\"stopAll\"",
            "\"kind\":\"screen\",\"name\":\"SELECTION\"",
            "\"kind\":\"music\",\"op\":\"volume\",\"value\":1.0",
            "\"kind\":\"scene\",\"class\":\"SelectionScene\",\"transition\":{\"type\":\"fade\","
            "\"duration\":1.0",
            "\"kind\":\"ad\",\"call\":\"showKidozFeed\"",
        },
        picker);
    EXPECT_EQ(visibility(file("picker_back.json"), "smoke"), "false");
    EXPECT_EQ(count("\"op\":\"play\",\"file\":\"audio/bg_2.mp3\""), 1)
        << "the music never restarts";

    // The back key only logs; the door opens the door room.
    const int key = inOrder({"\"text\":\"Key with keycode 6 pressed\""}, back);
    EXPECT_GT(find("\"kind\":\"scene\"", key), find("DOOR tapped", key))
        << "the key left the picker";
    inOrder(
        {
            "\"kind\":\"event\",\"category\":\"SELECTION\",\"action\":\"DOOR "
            "tapped\",\"label\":\"\"",
            "\"kind\":\"effect\",\"op\":\"play\",\"file\":\"audio/door.mp3\"",
            "\"kind\":\"scene\",",
        },
        key);
    EXPECT_TRUE(reached(file("door.json"), "DoorScene")) << file("door.json").substr(0, 200);
    EXPECT_EQ(count("showKidozInterstitial"), 0) << "no aborted visits, no completed levels";
    for (const char* shot :
         {"picker_drive.png", "picker_parked.png", "theme_picker.png", "picker_door.png"})
        EXPECT_GT(file(shot).size(), 1000u) << shot;
}

TEST_F(PickerTour, EachGameSignReachesItsGame) {
    ASSERT_FALSE(mainMenuIsAPlaceholder()) << "the main menu shows no play button";
    const char* targets[] = {"Game01Scene", "Game02SelectionScene", "Game03Scene", "Game04Scene",
                             "Game05Scene", "Game06Scene",          "Game07Scene"};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(targets[n - 1]);
        const std::string sign = std::to_string(n);
        ASSERT_EQ(run(wayIn() + "tap @game_" + sign + "\nwait 1.1\ndump target.json\n"), 0)
            << file("out.txt");
        inOrder({
            "\"kind\":\"event\",\"category\":\"SELECTION\",\"action\":\"GAME " + sign +
                " tapped\",\"label\":\"\"",
            "\"kind\":\"effect\",\"op\":\"play\",\"file\":\"audio/button.mp3\"",
            "\"transition\":{\"type\":\"fade\",\"duration\":1.0",
        });
        EXPECT_TRUE(reached(file("target.json"), targets[n - 1]));
    }
}

}  // namespace
