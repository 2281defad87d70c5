// Renders a text with a TrueType font into a picture, implemented by a
// platform backend. The glyphs come out white with coverage in alpha; the
// label tints them with its colour when drawn.
//
//     TextRequest req{"fonts/VogueBold.ttf" /* full path */, 40, "3", 0, 0,
//                     TextHAlign::Center, TextVAlign::Center};
//     std::optional<Image> img = fonts.render(req);
#pragma once

#include <optional>
#include <string>

#include "engine/Image.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextRequest {
    std::string fontPath;  // a file path the backend can open
    float fontSize = 12;   // in pixels
    std::string text;      // UTF-8; '\n' starts a new line
    // Line width: lines longer than this wrap at spaces (0: no wrapping).
    float boxWidth = 0;
    // Box height: the picture is this tall and the text block is placed in it
    // by vAlign (0: as tall as the text).
    float boxHeight = 0;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // std::nullopt when the font cannot be opened. An empty text gives an
    // image of width boxWidth (or 0) and the height of one line (or boxHeight).
    // The picture's width is boxWidth when it is set, else the widest line.
    virtual std::optional<Image> render(const TextRequest& request) = 0;
};

}  // namespace engine
