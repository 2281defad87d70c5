/*
 * Fills a map of frames by name from sprite sheets and hands out shared frames from it. addSheet()
 * reads and parses the frame list, then fetches the texture, and stores frames only once it has
 * both. A damaged list or an absent texture raises failedSheets_, and names of frames beyond the
 * picture go into unusable_. get() consults both to stay quiet about frames whose sheet was
 * already reported.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

int SpriteFrameCache::addSheet(const std::string& plistName, const std::string& textureName) {
    AssetReports& reports = textures_.reports();
    const FileUtils::Lookup file = FileUtils::get().findAsset(plistName);
    if (!file.problem.empty()) {
        reports.unreadable("sheet", plistName, file.problem);
        ++failedSheets_;
        return 0;
    }
    if (file.path.empty()) {
        reports.missing("sheet", plistName);
        return 0;
    }
    std::string why;
    auto bytes = FileUtils::readFile(file.path, FileUtils::kMaxAssetBytes, &why);
    if (!bytes) {
        reports.damaged("sheet", plistName, "cannot be read: " + why);
        ++failedSheets_;
        return 0;
    }
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::optional<FrameList> list = parseFrameList(text, &error);
    if (!list) {
        reports.damaged("sheet", plistName, ": " + error);
        ++failedSheets_;
        return 0;
    }
    // The parser can return frames and an error together: the good frames still load below, while
    // the raised count keeps get() quiet about the rest.
    if (!error.empty()) {
        reports.damaged("sheet", plistName, ": " + error);
        ++failedSheets_;
    }
    TexturePtr texture = textures_.get(textureName);
    if (!texture) {
        ++failedSheets_;  // the picture's own line says why
        return 0;
    }

    int added = 0;
    std::string outside;
    for (FrameDef& def : list->frames) {
        const RectI r = def.sheetRect();
        // A frame may touch the edge: x 96 plus w 32 fits a texture 128 wide.
        if (r.x + r.w > texture->width() || r.y + r.h > texture->height()) {
            if (!outside.empty()) outside += ", ";
            outside += def.name;
            unusable_.insert(def.name);
            continue;
        }
        // Copied first: the assignment below evaluates its right side before the subscript, so
        // def.name would already be moved from.
        std::string name = def.name;
        frames_[name] = std::make_shared<SpriteFrame>(texture, std::move(def));
        ++added;
    }
    if (!outside.empty())
        reports.damaged("sheet", plistName, ": frames outside the picture: " + outside);
    return added;
}

SpriteFramePtr SpriteFrameCache::get(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    if (it == frames_.end()) {
        if (failedSheets_ == 0 && !unusable_.count(frameName)) logMissingAsset("frame", frameName);
        return nullptr;
    }
    return it->second;
}

std::vector<SpriteFramePtr> SpriteFrameCache::sequence(const char* pattern, int first,
                                                       int last) const {
    std::vector<SpriteFramePtr> out;
    const int step = first <= last ? 1 : -1;
    // The end test follows the body so that last is included and i never steps past it: 3 to 1
    // gives 3, 2, 1. Frames not found are left out, so the result can be shorter than the range.
    for (int i = first;; i += step) {
        char name[256];
        std::snprintf(name, sizeof name, pattern, i);
        if (SpriteFramePtr f = get(name)) out.push_back(std::move(f));
        if (i == last) break;
    }
    return out;
}

}  // namespace engine
