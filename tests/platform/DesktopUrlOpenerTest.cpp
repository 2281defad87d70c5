/*
 * Starts real child processes through DesktopUrlOpener, with a fake xdg-open put first on PATH
 * while a test runs. The script leaves one record per start in a "calls" folder and nextCall polls
 * that folder, so the tests see the arguments as another process received them. A test that
 * expects a start takes its record before causing another. PATH belongs to the whole process, so
 * SetUp saves it and TearDown puts it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/DesktopUrlOpener.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fake xdg-open that records its argument count and arguments
// (NUL-separated) into a file of its own, written whole by a rename.
constexpr const char* kFakeOpener = R"(#!/bin/sh
dir="$(dirname "$0")/calls"
tmp="$dir/.$$"
printf '%s' "$#" > "$tmp"
for arg in "$@"; do printf '\0%s' "$arg" >> "$tmp"; done
mv "$tmp" "$dir/$$"
)";

// Keeps empty pieces: "2\0a\0" gives "2", "a" and "", and an empty text gives one empty string.
// The result is never empty, so nextCall can use front() unchecked.
std::vector<std::string> splitNul(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\0', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Children of this process that have exited but not been waited for.
int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name stands in brackets and may itself hold spaces or a ')', so the state
        // and parent pid are read from after the last one.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
            ppid == getpid() && state == 'Z') {
            ++zombies;
        }
    }
    return zombies;
}

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("url-opener-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "calls");
        const fs::path script = dir_ / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is run.
        std::ofstream(script) << kFakeOpener;
        fs::permissions(script, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old entries stay behind the fake because the script itself needs dirname and mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // The next recorded call's argv (without argv[0]); empty after a timeout.
    std::vector<std::string> nextCall() {
        for (auto waited = 0ms; waited < 5000ms; waited += 10ms) {
            for (const auto& entry : fs::directory_iterator(dir_ / "calls")) {
                // A leading dot marks a record still being written; the script's rename gives it
                // its final name.
                if (entry.path().filename().string().front() == '.') continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(in), {}};
                // Removed so that a later call cannot read it again. Directory order is
                // unspecified, so "next" is only definite while a single record is waiting.
                fs::remove(entry.path());
                std::vector<std::string> parts = splitNul(text);
                // One argument is stored as "1", a NUL and the link: two parts, and 2 - 1 matches
                // the recorded 1.
                EXPECT_EQ(parts.front(), std::to_string(parts.size() - 1)) << "argc";
                parts.erase(parts.begin());
                return parts;
            }
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "the opener was not started";
        return {};
    }

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(DesktopUrlOpenerTest, HostileLinksArriveAsOneUnchangedArgument) {
    // A shell that interpreted one of the links below would run touch and create this file.
    const std::string marker = (dir_ / "shell-ran").string();
    const std::vector<std::string> urls = {
        "https://example.org/privacy",
        "HTTP://EXAMPLE.ORG/upper",
        "https://example.org/a b  c",
        "https://example.org/?q=1;touch " + marker,
        "https://example.org/`touch " + marker + "`",
        "https://example.org/$(touch " + marker + ")",
        "https://example.org/'single' \"double\" \\back",
        "https://example.org/|touch " + marker + "&&touch " + marker + ">x<y *",
        "https://example.org/ünïcödé",
    };
    platform::DesktopUrlOpener opener;  // "xdg-open", found on PATH
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(opener.open(url));
        EXPECT_EQ(nextCall(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(marker));

    // Each child is reaped once it ends, without the game waiting for it.
    int zombies = zombieChildren();
    // The script may still be finishing after its rename, and an ended child stays a zombie until
    // it is waited for, so the count gets about two seconds to reach zero.
    for (auto waited = 0ms; zombies > 0 && waited < 2000ms; waited += 10ms) {
        std::this_thread::sleep_for(10ms);
        zombies = zombieChildren();
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(DesktopUrlOpenerTest, OtherSchemesAndTrickyLinksStartNothing) {
    // The length of 24 (20 characters, the NUL and "nul") keeps what follows the NUL; without it
    // the string would end there and be an ordinary link.
    const std::vector<std::string> urls = {
        "",
        "https://",
        "example.org",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.org",
        "ftp://example.org/",
        "httpx://example.org/",
        "-https://example.org/",
        "--help",
        "https://example.org/\nrm -rf ~",
        "https://example.org/\r",
        "https://example.org/\ttab",
        std::string("https://example.org/\0nul", 24),
        "https://example.org/\x7f",
        " https://example.org/",
    };
    platform::DesktopUrlOpener opener;
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(opener.open(url));
    }
    // Nothing signals that a start did not happen, so a wrongly started script gets time to write.
    // Even its unfinished dot file would make the folder non-empty.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(fs::is_empty(dir_ / "calls"));
}

TEST_F(DesktopUrlOpenerTest, ProgramIsConfigurableAndAMissingOneFails) {
    platform::DesktopUrlOpener direct((dir_ / "xdg-open").string());
    ASSERT_TRUE(direct.open("https://example.org/direct"));
    EXPECT_EQ(nextCall(), std::vector<std::string>{"https://example.org/direct"});

    platform::DesktopUrlOpener missing((dir_ / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://example.org/"));
    platform::DesktopUrlOpener notOnPath("gloomberry-no-such-opener");
    EXPECT_FALSE(notOnPath.open("https://example.org/"));
}

}  // namespace
