// The rules that split the asset pack into the browser's packs, on a small
// pack: what a file's stem, its readers and its folder decide.
#include <gtest/gtest.h>

#include "tools/web/PackSplit.h"

namespace {

TEST(PackSplit, EachFileGoesWhereItsReadersAndItsFolderSay) {
    webpacks::PackSplit split("start", "shared");
    split.read("start", "mainMenu/bg_1.png");
    split.read("game01", "game_1/1_bg.png");
    split.read("game01", "game_1/1_rufo.plist");
    split.read("game01", "common/bn_back.png");
    split.read("game02", "common/bn_back.png");
    split.read("start", "audio/button.mp3");
    split.read("game01", "audio/qn_1_1.mp3");
    split.read("game01", "common/star.png");
    split.read("start", "common/star.png");
    for (const char* file : {"game_1/1_gate.png", "audio/qn_1_2.mp3", "mainMenu/bg_2.png",
                             "door/bg_1.png", "common/count_1.png"})
        split.addFile(file);

    const struct {
        const char* file;
        const char* pack;
    } kCases[] = {
        {"mainMenu/bg_1.png", "start"},    // read by a start screen
        {"game_1/1_bg.png", "game01"},     // read by one group
        {"game_1/1_rufo.png", "game01"},   // the picture of a sheet follows its .plist
        {"game_1/1_rufo.webp", "game01"},  // whatever the picture's format
        {"common/bn_back.png", "shared"},  // read by two groups
        {"common/star.png", "start"},      // read by a group and a start screen
        {"game_1/1_gate.png", "game01"},   // unread: its folder is all game01
        {"mainMenu/bg_2.png", "start"},    // unread: its folder is all start
        {"audio/qn_1_2.mp3", "shared"},    // unread: its folder is mixed
        {"door/bg_1.png", "shared"},       // unread, in a folder nobody read
        {"common/count_1.png", "shared"},  // unread: start, shared and game01 in its folder
    };
    for (const auto& c : kCases) EXPECT_EQ(split.packOf(c.file), c.pack) << c.file;
    EXPECT_EQ(split.stems().size(), 12u);
    EXPECT_EQ(split.stems().at("game_1/1_rufo"), "game01");
}

TEST(PackSplit, PinnedStemsGoToTheirPackWhoeverReadsThem) {
    webpacks::PackSplit split("start", "shared");
    split.pin("locale/fr", "lang-fr");
    split.pin("lang/fr/", "lang-fr");
    split.read("start", "locale/fr.po");  // the launch reads the catalogue
    split.read("start", "lang/fr/mainMenu/bg_4.png");
    split.read("start", "mainMenu/bg_4.png");
    split.addFile("lang/fr/audio/qn_1_1.mp3");  // unread: pinned all the same
    split.addFile("locale/fr_CA.po");           // a stem, not a folder: not pinned
    EXPECT_EQ(split.packOf("locale/fr.po"), "lang-fr");
    EXPECT_EQ(split.packOf("lang/fr/mainMenu/bg_4.webp"), "lang-fr");
    EXPECT_EQ(split.packOf("lang/fr/audio/qn_1_1.mp3"), "lang-fr");
    EXPECT_EQ(split.packOf("mainMenu/bg_4.png"), "start");
    EXPECT_NE(split.packOf("locale/fr_CA.po"), "lang-fr");
}

TEST(PackSplit, TheStemKeepsFoldersAndDotlessNames) {
    EXPECT_EQ(webpacks::PackSplit::stemOf("a.b/c"), "a.b/c");
    EXPECT_EQ(webpacks::PackSplit::stemOf("a.b/c.png"), "a.b/c");
    EXPECT_EQ(webpacks::PackSplit::stemOf("fonts/LICENSE-DejaVu.txt"), "fonts/LICENSE-DejaVu");
    EXPECT_EQ(webpacks::PackSplit::stemOf("x.tar.gz"), "x.tar");
}

}  // namespace
