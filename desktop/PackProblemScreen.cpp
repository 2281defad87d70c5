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

std::vector<PackProblemScreen::Row> PackProblemScreen::rowsFor(int outputWidth, int cell) const {
    // Characters a row takes within the output's margin: a long folder name
    // on a small window goes on over several rows instead of off the edge.
    const int room = std::max(1, (outputWidth * 9 / 10 + 1) / (BlockFont::kAdvance * cell));
    std::vector<Row> rows;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view rest = lines_[i];
        do {
            size_t cut = rest.size();
            if (cut > static_cast<size_t>(room)) {
                // After the last space or slash that fits, else where the room ends.
                const size_t at = rest.substr(0, static_cast<size_t>(room)).find_last_of(" /");
                cut = at == std::string_view::npos || at == 0 ? static_cast<size_t>(room) : at + 1;
            }
            rows.push_back({std::string(rest.substr(0, cut)), i == 0});
            rest.remove_prefix(cut);
        } while (!rest.empty());
    }
    return rows;
}

void PackProblemScreen::draw(engine::Renderer& renderer) const {
    const int w = renderer.outputWidth(), h = renderer.outputHeight();
    const int cell = cellFor(w, h);
    const std::vector<Row> rows = rowsFor(w, cell);
    int widest = 0;
    for (const Row& row : rows) widest = std::max(widest, BlockFont::widthInCells(row.text));
    // The block of rows centred, its rows aligned on the left.
    const int left = std::max(0, (w - widest * cell) / 2);
    int top = std::max(0, (h - static_cast<int>(rows.size()) * kLineCells * cell) / 2);
    renderer.beginFrame(kBackground);
    for (const Row& row : rows) {
        BlockFont::draw(renderer, row.text, left, top, cell, row.title ? kTitle : kText);
        top += kLineCells * cell;
    }
    renderer.endFrame();
}

}  // namespace desktop
