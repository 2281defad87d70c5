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
    // The untrimmed size in design units (the frame list gives pixels).
    Size sourceSize() const {
        const float scale = texture_ ? texture_->contentScale() : 1;
        return {def_.sourceSize.width / scale, def_.sourceSize.height / scale};
    }

private:
    TexturePtr texture_;
    FrameDef def_;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
