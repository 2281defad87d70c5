// Reads a sprite sheet's frame list: the XML property list of the common
// atlas format, versions 2 and 3 (a "frames" dictionary and "metadata").
// Pure parsing: no files, no textures, so it can be fuzzed on its own.
//
//     std::optional<FrameList> list = parseFrameList(xmlText);
//     for (const FrameDef& f : list->frames) { ... }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/Renderer.h"

namespace engine {

struct FrameDef {
    std::string name;
    // Where the frame's pixels are in the sheet picture (top-left origin).
    // w and h are the frame's own (unrotated) size; a rotated frame is stored
    // turned a quarter clockwise and so covers h × w texels from (x, y).
    RectI rect;
    bool rotated = false;
    // The trimmed rectangle inside the untrimmed picture (top-left origin).
    RectI trim;
    // The untrimmed size: the sprite's content size.
    Size sourceSize;

    // Texels the frame covers in the sheet.
    RectI sheetRect() const { return rotated ? RectI{rect.x, rect.y, rect.h, rect.w} : rect; }
};

struct FrameList {
    int format = 0;
    std::string textureFile;  // from metadata, may be empty
    std::vector<FrameDef> frames;
};

// std::nullopt, with the reason in *error, when the text is not a frame list.
// Single frames with unreadable fields are left out and named in *error.
std::optional<FrameList> parseFrameList(std::string_view xml, std::string* error = nullptr);

}  // namespace engine
