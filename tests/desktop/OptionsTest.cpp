/*
 * Feeds argument lists to parseOptions and checks the ParsedOptions that comes back: typed options
 * with an empty error, or an error text naming the problem. The first test checks the defaults,
 * then one long command line, then short ones for order and renderer names. The second walks a
 * table of bad command lines.
 */
#include <gtest/gtest.h>

#include "desktop/Options.h"

namespace desktop {
namespace {

TEST(Options, DefaultsAndEveryOption) {
    ParsedOptions none = parseOptions(std::vector<std::string>{});
    EXPECT_EQ(none.error, "");
    EXPECT_EQ(none.options.frameWidth, 1280);
    EXPECT_EQ(none.options.frameHeight, 720);
    EXPECT_FALSE(none.options.headless);
    // Seed, renderer and fullScreen are false here only while they hold no value, so a given seed
    // of 0 would still count as given.
    EXPECT_FALSE(none.options.seed);
    EXPECT_FALSE(none.options.renderer);
    EXPECT_FALSE(none.options.fullScreen) << "no override: the stored setting holds";
    EXPECT_FALSE(none.options.mute);
    EXPECT_FALSE(none.options.kiosk);
    EXPECT_FALSE(none.options.words);

    ParsedOptions all = parseOptions(
        {"--frame", "2048x1152", "--headless", "--seed", "4294967295", "--store", "/tmp/s",
         "--trace", "-",         "--script",   "x.txt",  "--assets",   "/a",      "--fullscreen",
         "--mute",  "--kiosk",   "--renderer", "gles2",  "--launch",   "9",       "--level",
         "x",       "--words"});
    // Stops the test on a parse error, because the seed is dereferenced below and must hold a
    // value.
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.options.frameWidth, 2048);
    EXPECT_EQ(all.options.frameHeight, 1152);
    EXPECT_TRUE(all.options.headless);
    // 4294967295 is 2^32 - 1, the largest seed accepted; the table below has 4294967296 refused.
    EXPECT_EQ(*all.options.seed, 4294967295u);
    EXPECT_EQ(all.options.storePath, "/tmp/s");
    EXPECT_EQ(all.options.tracePath, "-");
    EXPECT_EQ(all.options.scriptPath, "x.txt");
    EXPECT_EQ(all.options.assetsDir, "/a");
    EXPECT_EQ(all.options.fullScreen, true);
    EXPECT_TRUE(all.options.mute);
    EXPECT_TRUE(all.options.kiosk);
    EXPECT_TRUE(all.options.words);
    // The game checks these (a bad one is a log line and the usual start, not exit 2).
    EXPECT_EQ(all.options.launchGame, "9");
    EXPECT_EQ(all.options.launchLevel, "x");
    // The later of --fullscreen and --window wins.
    EXPECT_EQ(parseOptions({"--fullscreen", "--window"}).options.fullScreen, false);
    EXPECT_EQ(parseOptions({"--window", "--fullscreen"}).options.fullScreen, true);
    EXPECT_EQ(all.options.renderer, host::RendererChoice::Gles2);
    EXPECT_EQ(parseOptions({"--renderer", "auto"}).options.renderer, host::RendererChoice::Auto);
    EXPECT_EQ(parseOptions({"--renderer", "software"}).options.renderer,
              host::RendererChoice::Software);
}

TEST(Options, MalformedValuesNameTheProblem) {
    // Each row pairs the arguments with a fragment of the expected message. In the last row
    // --headless takes no value, so "extra" is read as an option itself. A row needs at least one
    // argument, since the failure text reads args[0].
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frame"}, "--frame needs a value"},
        {{"--frame", "1280"}, "--frame takes"},
        {{"--frame", "12x-5"}, "--frame takes"},
        {{"--frame", "99999x10"}, "--frame takes"},
        {{"--frame", "0x720"}, "each from 1 to 16384"},
        {{"--frame", "1280x0"}, "each from 1 to 16384"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--seed", "1e3"}, "--seed takes"},
        {{"--store", ""}, "--store needs a non-empty value"},
        {{"--renderer", "opengl"}, "--renderer takes auto, gles2 or software, not 'opengl'"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--launch"}, "--launch needs a value"},
        {{"--launch", "4", "--level"}, "--level needs a value"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
    };
    for (const auto& [args, expected] : cases) {
        const ParsedOptions p = parseOptions(args);
        // Only a substring is compared, so an empty fragment would match even when parsing
        // succeeds.
        EXPECT_NE(p.error.find(expected), std::string::npos) << args[0] << " gave: " << p.error;
    }
}

}  // namespace
}  // namespace desktop
