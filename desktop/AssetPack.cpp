/*
 * Decides which folder the runner plays from by looking at the file system, and hands the verdict
 * back as a value. find() chooses a folder and at() judges it: first the 2x folder, then the index
 * files in order, stopping at the first one absent. root_ is filled in only after every check has
 * passed, so a pack with a problem has an empty root.
 */
#include "desktop/AssetPack.h"

#include <SDL.h>
#include <sys/stat.h>

namespace desktop {
namespace {

constexpr const char* kWhatToDo = "; reinstall gloomberry, or start it with --assets DIR";

// stat() follows symbolic links, so a link to a folder counts as one; a path that cannot be
// examined reads as no folder.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Joins the names as a sentence does: {a, b, c} gives "a, b and c", {a, b} gives "a and b".
std::string joined(const std::vector<std::string>& folders) {
    std::string s;
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) s += i + 1 == folders.size() ? " and " : ", ";
        s += folders[i];
    }
    return s;
}

}  // namespace

std::string AssetPack::besideBinary() {
    char* exe = SDL_GetBasePath();
    if (!exe) return {};
    // SDL's base path ends in a separator, so the relative part follows directly. The copy is made
    // before SDL_free releases the original.
    std::string folder = std::string(exe) + "../share/gloomberry/assets";
    SDL_free(exe);
    return folder;
}

AssetPack AssetPack::at(const std::string& root) {
    AssetPack pack;
    pack.lookedIn_ = {root};
    if (!isFolder(root + "/2x")) {
        pack.problem_ = "no asset pack in " + root + " (it has no 2x folder)" + kWhatToDo;
        return pack;
    }
    for (std::string_view index : kIndexFiles) {
        const std::string path = root + "/" + std::string(index);
        if (!isFile(path)) {
            pack.missingFile_ = std::string(index);
            pack.problem_ = "the asset pack in " + root + " is incomplete: it has no " +
                            std::string(index) + kWhatToDo;
            return pack;
        }
    }
    pack.root_ = root;
    return pack;
}

AssetPack AssetPack::find(const std::string& given, const std::string& sourceTreePack) {
    if (!given.empty()) return at(given);
    std::vector<std::string> candidates;
    if (std::string installed = besideBinary(); !installed.empty())
        candidates.push_back(std::move(installed));
    if (!sourceTreePack.empty()) candidates.push_back(sourceTreePack);
    // The first folder with a 2x/ is the pack, whole or not: a damaged
    // install is reported, not silently replaced by another pack.
    for (const std::string& folder : candidates) {
        if (!isFolder(folder + "/2x")) continue;
        AssetPack pack = at(folder);
        // at() noted this folder alone; the full candidate list takes its place.
        pack.lookedIn_ = candidates;
        return pack;
    }
    AssetPack none;
    none.lookedIn_ = candidates;
    none.problem_ = "no asset pack found: looked in " +
                    (candidates.empty() ? std::string("no folder") : joined(candidates)) +
                    " for a 2x folder" + kWhatToDo;
    return none;
}

}  // namespace desktop
