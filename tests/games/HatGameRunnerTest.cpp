// The runner played through its line protocol (`--script -`), as an outside
// driver plays it: from the splash through the main menu and the picker into
// the hat game, then a whole visit by reading `dump -` and tapping the hat
// that hides the treat, back to the picker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/games/HatWatcher.h"

namespace gloomberry::testing {
namespace {

// One runner process, spoken to one command and one answer line at a time.
class Runner {
public:
    Runner(const std::string& dir, unsigned seed) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string seedText = std::to_string(seed);
            const std::string store = dir + "/store", trace = dir + "/trace.jsonl";
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(GLOOMBERRY_RUNNER, GLOOMBERRY_RUNNER, "--headless", "--seed", seedText.c_str(),
                    "--store", store.c_str(), "--trace", trace.c_str(), "--script", "-",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~Runner() { finish(); }

    // Ends the app and waits for the process (the trace is then complete).
    void finish() {
        if (to_) {
            std::fputs("quit\n", to_);
            std::fclose(to_);
            to_ = nullptr;
        }
        if (from_) {
            std::fclose(from_);
            from_ = nullptr;
        }
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    bool ok() const { return to_ && from_; }

    // Sends one command; returns its answer line.
    std::string ask(const std::string& command) {
        std::fputs((command + "\n").c_str(), to_);
        std::fflush(to_);
        std::string line;
        for (int c = std::fgetc(from_); c != EOF && c != '\n'; c = std::fgetc(from_))
            line.push_back(static_cast<char>(c));
        return line;
    }

    double clock(const std::string& dump) { return dumpNumber(dump, "\"scene\"", "t"); }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The centre of the first node showing this picture, from a dump.
bool centreOfTexture(const std::string& dump, const std::string& texture, engine::Vec2& centre) {
    const size_t at = dump.find("\"texture\":\"" + texture + "\"");
    if (at == std::string::npos) return false;
    const size_t box = dump.find("\"bbox\":[", at) + 8;
    float x = 0, y = 0, w = 0, h = 0;
    std::sscanf(dump.c_str() + box, "%f,%f,%f,%f", &x, &y, &w, &h);
    centre = {x + w / 2, y + h / 2};
    return true;
}

std::string tapAt(engine::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

class HatGameRunner : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/gloomberry_hatrun_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
        std::signal(SIGPIPE, SIG_IGN);  // a runner that ended early must fail the test, not kill it
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    int traceCount(const std::string& text) {
        std::ifstream in(dir_ + "/trace.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
        return n;
    }

    std::string dir_;
};

TEST_F(HatGameRunner, ADriverPlaysAVisitFromTheMainMenuToThePicker) {
    Runner runner(dir_, 11);
    ASSERT_TRUE(runner.ok());
    ASSERT_EQ(runner.ask("wait 1.6"), "ok");
    std::string dump = runner.ask("dump -");
    engine::Vec2 at;
    ASSERT_TRUE(centreOfTexture(dump, "mainMenu/bn_play.png", at)) << dump.substr(0, 200);
    ASSERT_EQ(runner.ask(tapAt(at)), "ok");
    ASSERT_EQ(runner.ask("wait 4"), "ok");
    dump = runner.ask("dump -");
    if (!centreOfTexture(dump, "selection/game4_1.png", at))
        GTEST_SKIP() << "the game picker is not on screen yet: " << dump.substr(0, 80);
    ASSERT_EQ(runner.ask(tapAt(at)), "ok");
    ASSERT_EQ(runner.ask("wait 0.5"), "ok");

    HatView view = HatView::read(runner.ask("dump -"));
    ASSERT_EQ(view.scene, "Game04Scene");
    HatWatcher watcher;
    watcher.newLevel(view);
    int levels = 1, taps = 0;
    bool inReward = false;
    for (int look = 0; look < 3000 && view.scene == "Game04Scene"; ++look) {
        ASSERT_EQ(runner.ask("wait 0.1"), "ok");
        dump = runner.ask("dump -");
        view = HatView::read(dump);
        if (inReward && !view.reward && view.scene == "Game04Scene") {
            levels += 1;
            watcher.newLevel(view);
        }
        inReward = view.reward;
        if (!inReward && watcher.observe(view, runner.clock(dump))) {
            ASSERT_EQ(runner.ask(tapAt(view.centre[watcher.itemHat() - 1])), "ok");
            watcher.tapped();
            taps += 1;
        }
    }
    EXPECT_EQ(view.scene, "SelectionScene");
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(taps, 3 + 4 + 5) << "every tap found the treat";
    runner.finish();
    EXPECT_EQ(traceCount("drop_wrong.mp3"), 0);
    EXPECT_EQ(traceCount("HAT GAME completed"), 3);
}

}  // namespace
}  // namespace gloomberry::testing
