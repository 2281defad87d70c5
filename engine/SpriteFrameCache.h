// The frames of the loaded sprite sheets, by frame name. A scene removes every
// frame and loads its own sheets at set-up; sprites keep the frames they show.
//
//     cache.removeAll();
//     cache.addSheet("mainMenu/taxi.plist", "mainMenu/taxi.png");
//     auto sprite = Sprite::createWithFrameName("taxi_1.png");
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // Loads the frame list and its picture; frames already present by name are
    // replaced. Returns the number of frames added (0 and a log line on failure).
    int addSheet(const std::string& plistName, const std::string& textureName);
    // nullptr, and one log line naming it, if no loaded sheet has the frame.
    // A frame of a damaged sheet was reported with its sheet, in one line: it
    // adds no line of its own. (After a sheet that does not read at all, that
    // is any missing frame, as the sheet's frames are not known.)
    SpriteFramePtr get(const std::string& frameName) const;
    bool contains(const std::string& frameName) const { return frames_.count(frameName) != 0; }
    void removeAll() {
        frames_.clear();
        failedSheets_ = 0;
        unusable_.clear();
    }
    size_t count() const { return frames_.size(); }

    // Frames named by a printf pattern with one %d, for first..last (either direction).
    std::vector<SpriteFramePtr> sequence(const char* pattern, int first, int last) const;

private:
    TextureCache& textures_;
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    int failedSheets_ = 0;                      // damaged sheets since the last removeAll
    std::unordered_set<std::string> unusable_;  // frames outside their picture
};

}  // namespace engine
