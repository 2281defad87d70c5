/*
 * Turns the command line into an Options value, and the locale variables of the environment into a
 * list of languages. The argc form drops the program name and passes the rest to the vector form,
 * which walks the arguments from left to right; an option that takes a value consumes the next
 * argument as well. The first bad argument ends the walk with a message in error, while fields set
 * before it keep their values, so a caller must look at error first. When two options write the
 * same field, the later one wins.
 */
#include "desktop/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "host/FrameLimits.h"

namespace desktop {
namespace {

// Accepts plain decimal digits only: from_chars takes no leading space or plus sign, and the end
// check refuses "12a". A number too big for 64 bits fails through ec, one above max through the
// last test. out may already be overwritten when this returns false, so callers pass a local and
// use it only on success.
bool parseUint(const std::string& s, std::uint64_t max, std::uint64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out <= max;
}

// Splits at the first lower-case x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves
// "720x2", which parseUint refuses. w and h are written only once everything has passed, so a bad
// value leaves them as they were.
bool parseFrame(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t a = 0, b = 0;
    if (!parseUint(s.substr(0, x), host::kMaxFrameSide, a) ||
        !parseUint(s.substr(x + 1), host::kMaxFrameSide, b))
        return false;
    // parseUint only caps each side, so a 0 gets as far as this check.
    if (!host::frameSizeAllowed(static_cast<long long>(a), static_cast<long long>(b))) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Kept in step by hand: parseOptions reads nothing from this text, so a new option or a changed
// limit there needs its line here too.
const char* usageText() {
    return "usage: gloomberry [options]\n"
           "  --frame WxH        device frame size in pixels (default 1280x720)\n"
           "  --headless         no window and no audio device; a simulated clock of 1/60 s "
           "frames\n"
           "  --renderer NAME    auto, gles2 or software (default: auto in a window, software\n"
           "                     headless); auto takes GL ES 2 where a context can be made\n"
           "  --seed N           seed of the random source (default: from the OS)\n"
           "  --store PATH       file of the persistent store (default: in the user's data "
           "folder)\n"
           "  --trace PATH       write the trace to PATH, '-' for standard output\n"
           "  --script PATH      run the commands of PATH, '-' for standard input\n"
           "  --assets DIR       root of the asset folders (default: the installed pack,\n"
           "                     ../share/gloomberry/assets beside the program)\n"
           "  --system-settings PATH  the system-wide settings file (default:\n"
           "                     $GLOOMBERRY_SYSTEM_SETTINGS, else /etc/gloomberry/settings.conf)\n"
           "  --fullscreen       start in full screen (overrides the stored setting)\n"
           "  --window           start in a window, even in kiosk mode\n"
           "  --mute             start with all sound off\n"
           "  --calm             calm mode for this run: no lightning, slow scenery, no shake\n"
           "  --scanning         switch scanning for this run: the highlight ring steps by\n"
           "                     itself and any key, click or touch taps what it shows\n"
           "  --words            show the words of the spoken questions and praise for this run\n"
           "  --lang LANG        play in this language for this run (en, es, fr, de, it,\n"
           "                     pt_BR, nl, pl, tr, uk; default: the stored choice, else $LANG)\n"
           "  --launch N         open game N (1 to 7; 2 opens the decoration game's theme\n"
           "                     picker) after the splash instead of the main menu\n"
           "  --level L          with --launch: start at level L (1 to 3; game 2: theme 1 to 4)\n"
           "  --kiosk            kiosk mode: full screen, the keyboard grabbed; closing the\n"
           "                     window, Alt+F4 and Escape on the main menu ask for the\n"
           "                     parent lock, whose right answer quits\n"
           "  --list-screens     (alone) print every screen, how to reach it and play it\n"
           "  --version          print the version\n"
           "  --help             this text\n"
           "\n"
           "In the window: the mouse or a finger on a touch screen is the child's finger;\n"
           "Escape is the back key (on the main menu it closes the game; on the game\n"
           "picker it does nothing, the picker's back button goes back); F11 switches\n"
           "full screen; M turns all sound off and on (not in kiosk mode). The grown-ups'\n"
           "settings page is behind the parent lock (the info button, then the settings\n"
           "button).\n"
           "\n"
           "Exit status: 0; 1 when a script's expect-scene failed; 2 for bad options, a\n"
           "malformed script or no display; 3 when the asset pack is missing or incomplete.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: "--store --mute" makes "--mute" the
        // path. Moving i on keeps the loop from reading the value as an option, while a still
        // refers to the option's name. After a false return the error is set and the caller
        // returns r at once.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // The walk goes on, so a bad option after --help still sets error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullScreen = true;
        } else if (a == "--window") {
            // Three states: true and false both override the stored setting, and an unset value
            // leaves it in force.
            o.fullScreen = false;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--calm") {
            o.calm = true;
        } else if (a == "--scanning") {
            o.scanning = true;
        } else if (a == "--words") {
            o.words = true;
        } else if (a == "--kiosk") {
            o.kiosk = true;
        } else if (a == "--lang") {
            if (!value(o.language)) return r;
        } else if (a == "--launch") {
            // Kept as text; neither the game nor the level is checked against its range here.
            if (!value(o.launchGame)) return r;
        } else if (a == "--level") {
            if (!value(o.launchLevel)) return r;
        } else if (a == "--frame") {
            if (!value(v)) return r;
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                r.error =
                    "--frame takes WIDTHxHEIGHT in pixels, each from 1 to 16384, not '" + v + "'";
                return r;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            // Left unset when the option is absent, which lets the host choose a default that
            // depends on headless.
            o.renderer = host::parseRendererChoice(v);
            if (!o.renderer) {
                r.error = "--renderer takes auto, gles2 or software, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            // Parsed in 64 bits and capped before the cast, so 4294967296 is refused instead of
            // wrapping round to 0.
            if (!parseUint(v, 0xffffffffu, n)) {
                r.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--store") {
            if (!value(o.storePath)) return r;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) return r;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--system-settings") {
            if (!value(o.systemSettingsPath)) return r;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
        // If a value was consumed, args[i] is now that value and no longer the option. An empty
        // one is refused because an empty string in these fields means the option was not given:
        // --trace "" would otherwise run without a trace and say nothing.
        if ((a == "--store" || a == "--trace" || a == "--script" || a == "--assets" ||
             a == "--system-settings" || a == "--lang") &&
            args[i].empty()) {
            r.error = "option " + a + " needs a non-empty value";
            return r;
        }
    }
    return r;
}

// Lists the user's languages, most wanted first: LANG=de_DE.UTF-8 with LANGUAGE=fr:es gives fr,
// es, de_DE.UTF-8. With none of the locale variables set the list is empty, even if LANGUAGE is
// set.
std::vector<std::string> environmentLocales() {
    auto value = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    std::string effective;
    // The usual POSIX precedence: the first variable that is not empty decides, and the later ones
    // are not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (effective = value(name); !effective.empty()) break;
    std::vector<std::string> out;
    // As in gettext, LANGUAGE has no say under the C or POSIX locale; the locale's own name is
    // still added below.
    if (!effective.empty() && effective != "C" && effective != "POSIX") {
        const std::string list = value("LANGUAGE");
        for (size_t start = 0; start <= list.size();) {
            // After the last colon find() gives npos, which min() turns into the list's length;
            // start then passes the end and the loop stops. In "fr::es" the second round has start
            // and end both at 3, so the empty entry is skipped.
            const size_t end = std::min(list.find(':', start), list.size());
            if (end > start) out.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    if (!effective.empty()) out.push_back(effective);
    return out;
}

ParsedOptions parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

}  // namespace desktop
