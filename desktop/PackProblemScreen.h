// What the window shows when the asset pack is missing or incomplete: a few
// lines of plain text in the built-in block font, drawn with the renderer's
// rectangles alone (nothing of the pack is needed), saying what is wrong,
// where the runner looked and what to do.
//
//     PackProblemScreen screen(AssetPack::find(options.assetsDir, sourceTreePack));
//     screen.draw(session->renderer());  // one whole frame, shown at once
#pragma once

#include <string>
#include <vector>

#include "desktop/AssetPack.h"
#include "engine/platform/Renderer.h"

namespace desktop {

class PackProblemScreen {
public:
    explicit PackProblemScreen(const AssetPack& pack);

    const std::vector<std::string>& lines() const { return lines_; }
    // The largest whole number of pixels per font cell at which every line
    // fits the output with a margin (at least 1, at most 4).
    int cellFor(int outputWidth, int outputHeight) const;
    // One row on the screen: a line, or a part of one too long for the output.
    struct Row {
        std::string text;
        bool title = false;
    };
    // The lines as rows that fit outputWidth at cell pixels per font cell.
    std::vector<Row> rowsFor(int outputWidth, int cell) const;
    // Begins, draws and ends one frame.
    void draw(engine::Renderer& renderer) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace desktop
