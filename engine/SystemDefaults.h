// A school's or a family's set-up for every account of a computer: the
// system-wide settings file (/etc/gloomberry/settings.conf on the desktop),
// read under each user's store. Plain "key = value" lines; '#' starts a
// comment; the keys are the settings' store keys or their short names
// ("kiosk", "music" …), switches take on/off (yes/no, true/false, 1/0) and
// volumes a whole percent (a '%' after it is allowed), "hidden" the numbers of the games the
// picker leaves out ("hidden = 3, 5"; "none"). "fixed = kiosk, music" names settings that
// the file's values (or the built-in defaults) hold whatever a user's store says; the settings page
// shows them greyed. A bad line is named in the log and skipped; the rest of the file still counts.
//
//     SystemDefaults system = SystemDefaults::read("/etc/gloomberry/settings.conf");
//     Settings s = Settings::load(store, system);
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Settings.h"

namespace engine {

struct SystemDefaults {
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    std::map<Settings::Key, int> values;
    unsigned fixed = 0;  // Settings::fixed's bits
    // Each skipped line as the log names it ("line 3: unknown key \"x\"").
    std::vector<std::string> problems;

    // The text of a file; source names it in the log lines.
    static SystemDefaults parse(std::string_view text, const std::string& source);
    // The file at path: none there is no set-up and no log line.
    static SystemDefaults read(const std::string& path);
};

}  // namespace engine
