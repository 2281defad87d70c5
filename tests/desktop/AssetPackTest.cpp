// Finding the asset pack, and the message of a broken install: a folder is a
// pack only with its 2x/ and every index file; the first folder that has a
// 2x/ is the one reported on; the message is drawn with the renderer's
// rectangles alone, readable at any output size.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "desktop/AssetPack.h"
#include "desktop/BlockFont.h"
#include "desktop/PackProblemScreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

using desktop::AssetPack;
using testsupport::TempFolder;

// A pack folder under root with every index file but `without` ("": all of them).
std::string makePack(const TempFolder& folder, const std::string& name,
                     std::string_view without = {}) {
    for (std::string_view index : AssetPack::kIndexFiles)
        if (index != without) folder.write(name + "/" + std::string(index), "x");
    std::filesystem::create_directories(folder.path() / name / "2x");
    return folder.file(name);
}

TEST(AssetPack, AFolderIsAPackOnlyWithEveryIndexFile) {
    TempFolder folder("pack");
    EXPECT_TRUE(AssetPack::at(makePack(folder, "whole")).usable());
    for (std::string_view index : AssetPack::kIndexFiles) {
        SCOPED_TRACE(std::string(index));
        const std::string root = makePack(folder, "without" + std::to_string(index.size()), index);
        const AssetPack pack = AssetPack::at(root);
        EXPECT_FALSE(pack.usable());
        EXPECT_EQ(pack.missingFile(), index);
        EXPECT_NE(pack.problem().find(root + " is incomplete: it has no " + std::string(index)),
                  std::string::npos)
            << pack.problem();
    }
    const AssetPack none = AssetPack::at(folder.file("nothing"));
    EXPECT_NE(none.problem().find("no asset pack in " + folder.file("nothing")), std::string::npos);
    EXPECT_NE(none.problem().find("--assets DIR"), std::string::npos);
}

TEST(AssetPack, TheCommittedPackHasEveryIndexFile) {
    EXPECT_TRUE(AssetPack::at(GLOOMBERRY_ASSET_ROOT).usable())
        << AssetPack::at(GLOOMBERRY_ASSET_ROOT).problem();
}

TEST(AssetPack, FindTakesTheGivenFolderAloneElseTheFirstWithA2xFolder) {
    TempFolder folder("pack");
    const std::string whole = makePack(folder, "whole");
    const std::string broken = makePack(folder, "broken", AssetPack::kIndexFiles[0]);

    // --assets is the only folder looked at, even with a whole pack elsewhere.
    EXPECT_FALSE(AssetPack::find(broken, whole).usable());
    EXPECT_EQ(AssetPack::find(broken, whole).lookedIn(), std::vector<std::string>{broken});
    // No pack beside the test binary: the developer's source-tree pack is played.
    EXPECT_EQ(AssetPack::find("", whole).root(), whole);
    // A broken source-tree pack is reported, not skipped.
    EXPECT_EQ(AssetPack::find("", broken).missingFile(), AssetPack::kIndexFiles[0]);
    // The packaged runner: only beside the binary, where there is nothing.
    const AssetPack none = AssetPack::find("", "");
    ASSERT_EQ(none.lookedIn().size(), 1u);
    EXPECT_EQ(none.lookedIn()[0], AssetPack::besideBinary());
    EXPECT_NE(none.problem().find("no asset pack found: looked in " + AssetPack::besideBinary()),
              std::string::npos);
}

TEST(BlockFont, EveryLetterAndDigitHasAGlyphOfItsOwn) {
    // A character missing from the table draws as '?', and a glyph copied
    // by mistake would read as another letter: every one differs.
    std::set<std::string> seen;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?")) {
        std::string cells;
        for (int row = 0; row < desktop::BlockFont::kRows; ++row)
            for (int col = 0; col < desktop::BlockFont::kColumns; ++col)
                cells += desktop::BlockFont::isSet(c, col, row) ? '#' : '.';
        EXPECT_TRUE(seen.insert(cells).second) << "'" << c << "' looks like another character";
    }
    EXPECT_EQ(desktop::BlockFont::widthInCells("ab"), 11);
    EXPECT_EQ(desktop::BlockFont::widthInCells(""), 0);
}

TEST(PackProblemScreen, TheMessageIsDrawnWhereverTheOutputIs) {
    TempFolder folder("pack");
    const AssetPack pack = AssetPack::at(makePack(folder, "broken", AssetPack::kIndexFiles[1]));
    const desktop::PackProblemScreen screen(pack);
    const auto& lines = screen.lines();
    ASSERT_GE(lines.size(), 4u);
    bool namesFolder = false, namesFile = false;
    for (const std::string& line : lines) {
        namesFolder |= line == "Looked in " + folder.file("broken");
        namesFile |= line.find(std::string(AssetPack::kIndexFiles[1])) != std::string::npos;
    }
    EXPECT_TRUE(namesFolder && namesFile);
    // On a narrow output a line too long goes on in the next row, cut after a slash or a space.
    const auto rows = screen.rowsFor(320, 1);
    EXPECT_GT(rows.size(), lines.size());
    std::string joined;
    for (const auto& row : rows) {
        EXPECT_LE(desktop::BlockFont::widthInCells(row.text), 320 * 9 / 10) << row.text;
        if (!row.title) joined += row.text;
    }
    EXPECT_NE(joined.find("Looked in " + folder.file("broken")), std::string::npos);

    // output size, the cell expected: 1 where little room, never above 4
    struct Case {
        int w, h, cell;
    };
    constexpr Case kCases[] = {{320, 200, 1}, {1280, 720, 3}, {3840, 2160, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto renderer = platform::SdlRenderer::createOffscreen(c.w, c.h);
        ASSERT_TRUE(renderer);
        screen.draw(*renderer);
        const engine::Image frame = renderer->readPixels();
        int light = 0, leftmost = c.w, rightmost = -1;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                if (frame.pixel(x, y)[0] < 200) continue;
                ++light;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
        EXPECT_EQ(screen.cellFor(c.w, c.h), c.cell);
        // The text is there, each cell a whole square, and inside the output with a margin.
        EXPECT_GT(light, 500 * c.cell * c.cell);
        EXPECT_GT(leftmost, 0);
        EXPECT_LT(rightmost, c.w - 1);
        EXPECT_EQ(frame.pixel(0, 0)[0], 22);  // the background at the corner
    }
}

}  // namespace
