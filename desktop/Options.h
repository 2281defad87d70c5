// The runner's command line (see docs/runner.md): what to show, how, and
// what to drive it with. Parsing never exits; the caller prints the error.
//
//     ParsedOptions p = parseOptions(argc, argv);
//     if (!p.error.empty()) { std::fprintf(stderr, "%s\n", p.error.c_str()); return 2; }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/RendererChoice.h"

namespace desktop {

struct Options {
    int frameWidth = 1280;
    int frameHeight = 720;
    bool headless = false;
    // none: auto in a window, software headless (the tests' and screenshots' renderer)
    std::optional<host::RendererChoice> renderer;
    std::optional<std::uint32_t> seed;  // none: from the OS
    std::string storePath;              // empty: the user's data folder
    std::string tracePath;              // empty: no trace; "-": standard output
    std::string scriptPath;             // empty: no script; "-": standard input
    std::string assetsDir;              // empty: the installed pack (AssetPack::find)
    std::string systemSettingsPath;     // empty: host::defaultSystemSettingsPath()
    // Overrides of the stored settings for this run (never written back).
    std::optional<bool> fullScreen;  // --fullscreen true, --window false
    bool mute = false;               // --mute
    bool kiosk = false;              // --kiosk
    bool calm = false;               // --calm
    bool scanning = false;           // --scanning
    bool words = false;              // --words
    std::string language;            // --lang LOCALE ("fr", "pt_BR"); empty: stored or system
    // --launch N and --level L as written (empty: none); the game checks them and
    // starts as usual, with one log line, when they name no game or level.
    std::string launchGame;
    std::string launchLevel;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // one line naming the problem; empty when fine
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, char** argv);
const char* usageText();

// The locales the environment asks for, most wanted first, as gettext reads
// them: LANGUAGE (a colon list, heeded only with a locale set), then LC_ALL,
// LC_MESSAGES or LANG, the first one set.
std::vector<std::string> environmentLocales();

}  // namespace desktop
