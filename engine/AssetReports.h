// Remembers which assets were reported missing or damaged, so that each bad
// asset is one log line per run however often the game asks for it (a scene
// shown again, every sprite that uses a picture). Owned by the texture cache
// and shared with its textures, whose decodes may fail after the cache is gone.
//
//     if (reports.known("game_4/hat_1.png")) return nullptr;  // said already
//     reports.damaged("picture", "game_4/hat_1.png", "does not decode");
#pragma once

#include <string>
#include <unordered_set>

namespace engine {

class AssetReports {
public:
    // Whether a line was written for the asset (by either call below).
    bool known(const std::string& name) const { return reported_.count(name) != 0; }
    // "Missing asset: KIND "NAME"", the first time only.
    void missing(const char* kind, const std::string& name);
    // "Damaged asset: KIND "NAME" WHAT" (WHAT starting ": " or a word), the first time only.
    void damaged(const char* kind, const std::string& name, const std::string& what);

    // "Unreadable asset: KIND "NAME": WHY" (a file that is there but cannot be
    // read whole: not a regular file, too large), the first time only.
    void unreadable(const char* kind, const std::string& name, const std::string& why);

private:
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
