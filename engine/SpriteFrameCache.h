// The frames of the loaded sprite sheets, by frame name. A scene removes every
// frame and loads its own sheets at set-up; sprites keep the frames they show.
//
//     cache.removeAll();
//     cache.addSheet("mainMenu/taxi.plist", "mainMenu/taxi.png");
//     auto sprite = Sprite::createWithFrameName("taxi_1.png");
#pragma once

#include <string>
#include <unordered_map>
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
    SpriteFramePtr get(const std::string& frameName) const;
    bool contains(const std::string& frameName) const { return frames_.count(frameName) != 0; }
    void removeAll() { frames_.clear(); }
    size_t count() const { return frames_.size(); }

    // Frames named by a printf pattern with one %d, for first..last (either direction).
    std::vector<SpriteFramePtr> sequence(const char* pattern, int first, int last) const;

private:
    TextureCache& textures_;
    std::unordered_map<std::string, SpriteFramePtr> frames_;
};

}  // namespace engine
