// A 5 x 7 pixel font built into the runner, for the few lines it must show
// when it has no asset pack and so no TrueType font: printable ASCII, each
// character a grid of cells drawn as solid squares with the renderer's
// rectangles. A character without a glyph draws as '?'.
//
//     BlockFont::draw(renderer, "No asset pack", 40, 40, 3, {255, 255, 255, 255});
//     int w = BlockFont::widthInCells("No asset pack") * 3;  // pixels at 3 per cell
#pragma once

#include <string_view>

#include "engine/platform/Renderer.h"

namespace desktop {

class BlockFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    // A character's step: its columns and one blank one.
    static constexpr int kAdvance = kColumns + 1;

    // The width of text in cells, without the blank column after the last character.
    static int widthInCells(std::string_view text);
    // Whether cell (column, row) of c's glyph is set; row 0 is the top.
    static bool isSet(char c, int column, int row);
    // Draws text with its top-left corner at (x, y) in output pixels, each
    // cell a square of cell x cell pixels.
    static void draw(engine::Renderer& renderer, std::string_view text, int x, int y, int cell,
                     engine::Color4B color);
};

}  // namespace desktop
