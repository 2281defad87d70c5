// Fifty hostile links handed to the desktop URL opener with a fake xdg-open,
// and fake shells, first on PATH: each link arrives as one unchanged argument
// of a program the game started itself, or the allow-list refuses it and
// nothing starts; no shell ever runs.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "platform/sdl/DesktopUrlOpener.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Link {
    std::string url;
    bool opens;  // passes the allow-list (http or https, no control characters, no leading '-')
};

std::vector<Link> hostileLinks(const std::string& marker) {
    const std::string touch = "touch " + marker;
    return {
        {"https://example.org/;" + touch, true},
        {"https://example.org/&&" + touch, true},
        {"https://example.org/||" + touch, true},
        {"https://example.org/|" + touch, true},
        {"https://example.org/&" + touch + "&", true},
        {"https://example.org/`" + touch + "`", true},
        {"https://example.org/$(" + touch + ")", true},
        {"https://example.org/${IFS}" + touch, true},
        {"https://example.org/$HOME/$PATH", true},
        {"https://example.org/>" + marker, true},
        {"https://example.org/<" + marker, true},
        {"https://example.org/>>" + marker, true},
        {"https://example.org/2>&1", true},
        {"https://example.org/'" + touch + "'", true},
        {"https://example.org/\"" + touch + "\"", true},
        {"https://example.org/\\" + touch, true},
        {"https://example.org/*?[a-z]{1,2}~", true},
        {"https://example.org/ " + touch, true},
        {"https://example.org/#!/bin/sh", true},
        {"https://example.org/%0a" + touch, true},
        {"https://example.org/%00", true},
        {"https://example.org/$'\\x41'", true},
        {"https://example.org/!!", true},
        {"https://example.org/a=b c=d", true},
        {"https://user:pass@example.org:8080/p?q=1#f", true},
        {"HtTpS://example.org/mixed-case", true},
        {"http://127.0.0.1:1/", true},
        {"https://example.org/" + std::string(4000, 'a'), true},
        {"https://example.org/ünïcödé/猫", true},
        {"https://--help", true},
        {"https://example.org/ --version", true},
        {"https://example.org/\n" + touch, false},
        {"https://example.org/\r\n" + touch, false},
        {"https://example.org/\t" + touch, false},
        {std::string("https://example.org/\0;", 22) + touch, false},
        {"https://example.org/\x1b[31m", false},
        {"https://example.org/\x7f", false},
        {"-https://example.org/", false},
        {"--help", false},
        {"-e " + touch, false},
        {"file:///etc/passwd", false},
        {"FILE:///etc/shadow", false},
        {"javascript:alert(document.cookie)", false},
        {"JavaScript://%0aalert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;package=com.example;end", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"$(" + touch + ")", false},
        {"`" + touch + "`", false},
        {";" + touch, false},
        {" https://example.org/leading-space", false},
    };
}

struct Record {
    std::string program;
    pid_t parent = 0;
    std::vector<std::string> args;
};

class HostileLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(calls());
        for (const char* name : {"xdg-open", "sh", "bash", "dash"})
            fs::create_symlink(GLOOMBERRY_FAKE_OPENER, folder_.path() / name);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
        ::setenv("GLOOMBERRY_FAKE_OPENER_DIR", calls().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv("GLOOMBERRY_FAKE_OPENER_DIR");
    }
    std::string calls() const { return folder_.file("calls"); }

    // Every finished record, once the count reaches expected or 5 s pass.
    std::vector<Record> records(size_t expected) {
        std::vector<Record> out;
        for (auto waited = 0ms; waited < 5000ms; waited += 10ms) {
            out.clear();
            for (const auto& e : fs::directory_iterator(calls())) {
                if (e.path().filename().string().front() == '.') continue;
                std::ifstream in(e.path(), std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(in), {}};
                std::vector<std::string> parts;
                for (size_t start = 0;;) {
                    const size_t end = text.find('\0', start);
                    parts.push_back(text.substr(start, end - start));
                    if (end == std::string::npos) break;
                    start = end + 1;
                }
                Record r{parts[0], static_cast<pid_t>(std::stol(parts[1])), {}};
                EXPECT_EQ(std::stoul(parts[2]), parts.size() - 3) << "argument count";
                r.args.assign(parts.begin() + 3, parts.end());
                out.push_back(std::move(r));
            }
            if (out.size() >= expected) break;
            std::this_thread::sleep_for(10ms);
        }
        return out;
    }

    TempFolder folder_;
    std::string oldPath_;
};

TEST_F(HostileLinkTest, EachArrivesUnchangedOrIsRefusedAndNoShellStarts) {
    const std::string marker = folder_.file("injected");
    const std::vector<Link> links = hostileLinks(marker);
    ASSERT_EQ(links.size(), 50u);
    platform::DesktopUrlOpener opener;
    size_t opened = 0;
    for (const Link& link : links) {
        // Records are matched by content, so each link is checked on its own.
        for (const auto& e : fs::directory_iterator(calls())) fs::remove(e.path());
        SCOPED_TRACE(::testing::PrintToString(link.url.substr(0, 80)));
        EXPECT_EQ(platform::DesktopUrlOpener::isAcceptable(link.url), link.opens);
        const bool started = opener.open(link.url);
        EXPECT_EQ(started, link.opens);
        const std::vector<Record> got = records(started ? 1 : 0);
        if (!started) {
            std::this_thread::sleep_for(20ms);
            EXPECT_TRUE(records(0).empty()) << "a refused link started a program";
            continue;
        }
        ++opened;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].program, "xdg-open");
        EXPECT_EQ(got[0].parent, ::getpid()) << "started by the game itself, not through a shell";
        EXPECT_EQ(got[0].args, std::vector<std::string>{link.url});
    }
    EXPECT_FALSE(fs::exists(marker)) << "a link ran a command";
    std::printf("[ figures ] %zu links: %zu handed over unchanged, %zu refused, 0 shells\n",
                links.size(), opened, links.size() - opened);
}

}  // namespace
}  // namespace reliability
