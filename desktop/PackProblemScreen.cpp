#include "desktop/PackProblemScreen.h"

#include <algorithm>

#include "desktop/BlockFont.h"

namespace desktop {
namespace {

constexpr engine::Color4B kBackground{22, 10, 52, 255};  // the night sky of the pack's menus
constexpr engine::Color4B kText{255, 255, 255, 255};
constexpr engine::Color4B kTitle{255, 196, 90, 255};
// A line's height in cells: the glyph's rows and a gap below.
constexpr int kLineCells = BlockFont::kRows + 4;
constexpr int kMaxCell = 4;

}  // namespace

PackProblemScreen::PackProblemScreen(const AssetPack& pack) {
    lines_.push_back("Gloomberry cannot start: its pictures and sounds are missing.");
    for (const std::string& folder : pack.lookedIn()) lines_.push_back("Looked in " + folder);
    if (!pack.missingFile().empty())
        lines_.push_back("The pack there has no " + pack.missingFile() + ".");
    lines_.push_back("Reinstall gloomberry, or start it with --assets DIR.");
    lines_.push_back("Press a key or close the window.");
}

int PackProblemScreen::cellFor(int outputWidth, int outputHeight) const {
    int widest = 1;
    for (const std::string& line : lines_) widest = std::max(widest, BlockFont::widthInCells(line));
    const int rows = static_cast<int>(lines_.size()) * kLineCells;
    const int cell = std::min(outputWidth * 9 / 10 / widest, outputHeight * 8 / 10 / rows);
    return std::clamp(cell, 1, kMaxCell);
}

void PackProblemScreen::draw(engine::Renderer& renderer) const {
    const int w = renderer.outputWidth(), h = renderer.outputHeight();
    const int cell = cellFor(w, h);
    int widest = 0;
    for (const std::string& line : lines_) widest = std::max(widest, BlockFont::widthInCells(line));
    // The block of lines centred, its lines aligned on the left.
    const int left = std::max(0, (w - widest * cell) / 2);
    int top = std::max(0, (h - static_cast<int>(lines_.size()) * kLineCells * cell) / 2);
    renderer.beginFrame(kBackground);
    for (size_t i = 0; i < lines_.size(); ++i) {
        BlockFont::draw(renderer, lines_[i], left, top, cell, i == 0 ? kTitle : kText);
        top += kLineCells * cell;
    }
    renderer.endFrame();
}

}  // namespace desktop
