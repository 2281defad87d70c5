/*
 * Logs only the first problem of an asset: the three reports share one set of names, so a name
 * logged as missing is not logged again as damaged, whatever its kind.
 */
#include "engine/AssetReports.h"

#include "engine/Log.h"

namespace engine {

void AssetReports::missing(const char* kind, const std::string& name) {
    if (reported_.insert(name).second) logMissingAsset(kind, name);
}

void AssetReports::damaged(const char* kind, const std::string& name, const std::string& what) {
    if (!reported_.insert(name).second) return;
    // ": cut short" follows the closing quote directly; "does not decode" gets a space.
    const char* gap = !what.empty() && what.front() == ':' ? "" : " ";
    log("Damaged asset: %s \"%s\"%s%s", kind, name.c_str(), gap, what.c_str());
}

void AssetReports::unreadable(const char* kind, const std::string& name, const std::string& why) {
    if (reported_.insert(name).second)
        log("Unreadable asset: %s \"%s\": %s", kind, name.c_str(), why.c_str());
}

}  // namespace engine
