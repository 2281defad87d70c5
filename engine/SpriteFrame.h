// One named picture inside a sprite sheet: the sheet's texture and where the
// frame sits in it (see FrameDef for rotation and trimming). Sprites share
// frames through std::shared_ptr, so a frame outlives the cache's removal of it.
//
//     SpriteFramePtr f = frameCache.get("taxi_1.png");
//     Size content = f->sourceSize();
#pragma once

#include <memory>

#include "engine/FrameList.h"
#include "engine/Texture.h"

namespace engine {

class SpriteFrame {
public:
    SpriteFrame(TexturePtr texture, FrameDef def)
        : texture_(std::move(texture)), def_(std::move(def)) {}

    const TexturePtr& texture() const { return texture_; }
    const FrameDef& def() const { return def_; }
    const std::string& name() const { return def_.name; }
    Size sourceSize() const { return def_.sourceSize; }

private:
    TexturePtr texture_;
    FrameDef def_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
