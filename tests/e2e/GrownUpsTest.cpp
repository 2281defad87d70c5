// The grown-ups' side of the real runner, driven line by line over its
// standard input as an outside driver would: kiosk mode (the window's close
// request, the back key on the main menu, the parent lock that decides), the
// settings page behind the lock, what of it survives a restart, and the
// command line's overrides. Read from the answers, the dumps and the trace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

// The runner with --script -: one command in, one answer line out.
class Runner {
public:
    Runner(const std::string& dir, const std::string& flags) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string cmd = "cd '" + dir + "' && exec '" + GLOOMBERRY_RUNNER +
                                    "' --headless --seed 7 --store store --trace trace.jsonl"
                                    " --script - " +
                                    flags + " 2>>err.txt";
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~Runner() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // The answer line; "EOF" once the runner has ended.
    std::string operator()(const std::string& command) {
        std::fprintf(to_, "%s\n", command.c_str());
        std::fflush(to_);
        std::string line;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line.empty() && std::feof(from_) ? "EOF" : line;
    }

    // Exit status once the runner is told nothing more.
    int finish() {
        std::fclose(to_);
        to_ = nullptr;
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        waited_ = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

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
    void SetUp() override {
        char dir[] = "/tmp/gloomberry_grownups_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string trace() const { return readAll(dir_ + "/trace.jsonl"); }

    // The digits the open lock asks for, as the digit buttons' names.
    static std::vector<std::string> askedDigits(Runner& run) {
        static const std::map<std::string, int> words = {{"one", 1},   {"two", 2},   {"three", 3},
                                                         {"four", 4},  {"five", 5},  {"six", 6},
                                                         {"seven", 7}, {"eight", 8}, {"nine", 9}};
        std::istringstream question(field(node(run("dump -"), "lock_question"), "text"));
        std::vector<std::string> digits;
        for (std::string word; std::getline(question >> std::ws, word, ',');)
            digits.push_back("@digit_" + std::to_string(words.at(word)));
        return digits;
    }

    static bool lockShown(Runner& run) {
        return field(node(run("dump -"), "lock"), "visible") == "true";
    }

    // From the main menu through the info button's lock to the settings page.
    static void openSettings(Runner& run) {
        ASSERT_EQ(run("tap @info"), "ok");
        for (const std::string& d : askedDigits(run)) ASSERT_EQ(run("tap " + d), "ok");
        run("wait 1.5");
        ASSERT_EQ(run("expect-scene FocusAreasScene"), "ok");
        ASSERT_EQ(run("tap @settings"), "ok");
        run("wait 1.5");
        ASSERT_EQ(run("expect-scene SettingsScene"), "ok");
    }

    std::string dir_;
};

TEST_F(GrownUps, KioskModeKeepsTheGameUntilTheLockAnswersQuit) {
    Runner run(dir_, "--kiosk");
    run("wait 2");
    ASSERT_EQ(run("expect-scene MainMenuScene"), "ok");

    // The close request and the back key each ask the lock instead of ending.
    for (const char* request : {"close", "key 6"}) {
        ASSERT_EQ(run(request), "ok") << request;
        run("wait 0.2");
        EXPECT_EQ(run("expect-scene MainMenuScene"), "ok") << request;
        EXPECT_TRUE(lockShown(run)) << request;
        ASSERT_EQ(run("tap @lock_close"), "ok");
        EXPECT_FALSE(lockShown(run));
    }

    // A wrong answer (the right digits in another order) shakes the lock shut.
    run("close");
    std::vector<std::string> digits = askedDigits(run);
    for (int i : {2, 1, 0}) run("tap " + digits[i]);
    run("wait 0.6");
    EXPECT_EQ(run("expect-scene MainMenuScene"), "ok");
    EXPECT_FALSE(lockShown(run));

    // The right one ends the app.
    run("close");
    digits = askedDigits(run);
    for (const std::string& d : digits) run("tap " + d);
    run("wait 0.5");
    EXPECT_EQ(run("wait 0.1"), "EOF");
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
    Runner run(dir_, "");
    run("wait 2");
    EXPECT_EQ(run("close"), "ok");
    EXPECT_EQ(run("wait 0.1"), "EOF");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_NE(trace().find("\"kind\":\"end\""), std::string::npos);
}

TEST_F(GrownUps, EverySettingSurvivesARestartAndTheVolumesReachEachPlay) {
    {
        Runner run(dir_, "");
        run("wait 2");
        openSettings(run);
        for (const auto& [button, taps] : std::vector<std::pair<std::string, int>>{
                 {"@music_minus", 2}, {"@effects_minus", 5}, {"@voice_minus", 7}})
            for (int i = 0; i < taps; ++i) ASSERT_EQ(run("tap " + button), "ok");
        for (const char* button : {"@fullscreen", "@kiosk", "@quiet"})
            run(std::string("tap ") + button);
        run("quit");
        run.finish();
        // The voice row lets the grown-up hear the new level at once.
        EXPECT_NE(trace().find("\"file\":\"audio/qn_7_2.mp3\",\"voice\":true,\"volume\":0.3"),
                  std::string::npos);
    }
    Runner run(dir_, "");
    run("wait 2");
    openSettings(run);
    const std::string page = run("dump -");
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
    run("tap @close");
    run("wait 1.5");
    run("tap @play");
    run("wait 3.5");
    run("tap @game_2");
    run("wait 2.5");
    EXPECT_EQ(run("expect-scene Game02SelectionScene"), "ok");
    run("quit");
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
        Runner run(dir_, "--mute --kiosk");
        run("wait 2");
        EXPECT_EQ(run("close"), "ok");
        EXPECT_EQ(run("expect-scene MainMenuScene"), "ok") << "kiosk mode from the flag";
        run("tap @lock_close");
        openSettings(run);
        const std::string page = run("dump -");
        EXPECT_EQ(field(node(page, "mute"), "texture"), "0_moreSection/settings/bn_on.png");
        EXPECT_EQ(field(node(page, "kiosk"), "texture"), "0_moreSection/settings/bn_on.png");
        run("quit");
        run.finish();
        EXPECT_NE(trace().find("\"text\":\"Sound muted\""), std::string::npos);
    }
    // Nothing of the flags was stored: the next run is a plain one.
    Runner run(dir_, "");
    run("wait 2");
    EXPECT_EQ(run("close"), "ok");
    EXPECT_EQ(run("wait 0.1"), "EOF");
    EXPECT_EQ(trace().find("\"text\":\"Sound muted\""), std::string::npos);
    EXPECT_EQ(readAll(dir_ + "/store").find("settings-"), std::string::npos);
}

}  // namespace
