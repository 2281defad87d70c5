// The sprite-sheet frame list: both property-list formats, rotated and
// trimmed frames, and input that is not a frame list at all.
#include <string>

#include "engine/FrameList.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::FrameDef;
using engine::FrameList;
using engine::parseFrameList;
using engine::RectI;
using engine::Size;

// Wraps frame entries in a whole sheet document. The format number is independent of the entries,
// so a test can pair good format 2 entries with a number the parser refuses, as UnknownFormat does
// with 1.
std::string plist(const std::string& frames, int format) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>)" +
           frames + R"(</dict>
<key>metadata</key><dict>
  <key>format</key><integer>)" +
           std::to_string(format) + R"(</integer>
  <key>textureFileName</key><string>sheet.png</string>
  <key>size</key><string>{256,128}</string>
</dict></dict></plist>)";
}

// The offset is always {0,0}, so a trim can only be read correctly from sourceColorRect. A parser
// that used the offset would centre the 24 x 20 trim in its 40 x 30 source at (8, 5) instead of
// (6, 2).
std::string frame2(const std::string& name, const std::string& rect, bool rotated,
                   const std::string& colorRect, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><" +
           (rotated ? "true" : "false") + "/><key>sourceColorRect</key><string>" + colorRect +
           "</string><key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

// Format 3 entries carry no trim rectangle, so the parser has to work it out from the offset and
// the two sizes.
std::string frame3(const std::string& name, const std::string& rect, bool rotated,
                   const std::string& offset, const std::string& sourceSize) {
    return "<key>" + name +
           "</key><dict><key>aliases</key><array/><key>spriteOffset</key><string>" + offset +
           "</string><key>spriteSourceSize</key><string>" + sourceSize +
           "</string><key>textureRect</key><string>" + rect +
           "</string><key>textureRotated</key><" + (rotated ? "true" : "false") + "/></dict>";
}

// Returns a pointer into the list, valid only as long as the list is, or null when the name is
// absent. Callers assert on it before they read through it.
const FrameDef* find(const FrameList& list, const std::string& name) {
    for (const FrameDef& f : list.frames)
        if (f.name == name) return &f;
    return nullptr;
}

// The same three frames in either format: a plain one, a rotated one and one
// trimmed off centre (6 px from the left, 2 from the top of 40 x 30).
const std::string kFormat2 =
    plist(frame2("plain.png", "{{0,0},{32,16}}", false, "{{0,0},{32,16}}", "{32,16}") +
              frame2("turned.png", "{{40,0},{20,10}}", true, "{{0,0},{20,10}}", "{20,10}") +
              frame2("trimmed.png", "{{0,20},{24,20}}", false, "{{6,2},{24,20}}", "{40,30}"),
          2);
// Format 3 gives the trimmed rectangle as the offset of its centre from the
// untrimmed centre, y up: (6 + 12 - 20, 15 - (2 + 10)) = (-2, 3).
const std::string kFormat3 =
    plist(frame3("plain.png", "{{0,0},{32,16}}", false, "{0,0}", "{32,16}") +
              frame3("turned.png", "{{40,0},{20,10}}", true, "{0,0}", "{20,10}") +
              frame3("trimmed.png", "{{0,20},{24,20}}", false, "{-2,3}", "{40,30}"),
          3);

// The parameter is the format number expected and the address of the text to parse. Passing the
// address means the text is read only when the test runs, not when the suite is registered.
class BothFormats : public ::testing::TestWithParam<std::pair<int, const std::string*>> {};

TEST_P(BothFormats, ReadsPlainRotatedAndTrimmedFrames) {
    // Starts non-empty so that the check for "" below proves a clean parse clears the message,
    // rather than leaving it alone.
    std::string error = "unset";
    const std::optional<FrameList> list = parseFrameList(*GetParam().second, &error);
    ASSERT_TRUE(list.has_value()) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(list->format, GetParam().first);
    EXPECT_EQ(list->textureFile, "sheet.png");
    ASSERT_EQ(list->frames.size(), 3u);

    const FrameDef* plain = find(*list, "plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, (RectI{0, 0, 32, 16}));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->trim, (RectI{0, 0, 32, 16}));
    EXPECT_EQ(plain->sourceSize, Size(32, 16));

    const FrameDef* turned = find(*list, "turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    // rect keeps the upright size, 20 x 10, at the frame's corner in the sheet. Only sheetRect()
    // swaps the sides for a rotated frame.
    EXPECT_EQ(turned->rect, (RectI{40, 0, 20, 10}));
    EXPECT_EQ(turned->sheetRect(), (RectI{40, 0, 10, 20}))
        << "stored a quarter turned: 10 wide, 20 tall";
    EXPECT_EQ(turned->sourceSize, Size(20, 10));

    const FrameDef* trimmed = find(*list, "trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->rect, (RectI{0, 20, 24, 20}));
    // In format 3 this is worked back from the offset (-2, 3): left is 20 - 2 - 12 = 6 and top is
    // 15 - 3 - 10 = 2, the same corner that format 2 states outright.
    EXPECT_EQ(trimmed->trim, (RectI{6, 2, 24, 20}));
    EXPECT_EQ(trimmed->sourceSize, Size(40, 30));
}

INSTANTIATE_TEST_SUITE_P(Formats, BothFormats,
                         ::testing::Values(std::make_pair(2, &kFormat2),
                                           std::make_pair(3, &kFormat3)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "Format2" with no separator.
                             return "Format" + std::to_string(info.param.first);
                         });

TEST(FrameListTest, WithoutMetadataTheListIsFormat2) {
    // Built by hand because plist() always writes a metadata block with a format.
    const std::string text = R"(<plist><dict><key>frames</key><dict>)" +
                             frame2("a.png", "{{1,2},{3,4}}", false, "{{0,0},{3,4}}", "{3,4}") +
                             "</dict></dict></plist>";
    const auto list = parseFrameList(text);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->format, 2);
    ASSERT_EQ(list->frames.size(), 1u);
    // Four different numbers, so that any two fields swapped would show.
    EXPECT_EQ(list->frames[0].rect, (RectI{1, 2, 3, 4}));
}

struct NotAList {
    const char* name;
    std::string text;
};

// Makes a failure print the case name instead of the raw text, which may hold zero bytes. It has
// to stay in the namespace of NotAList, where googletest finds it by argument lookup.
void PrintTo(const NotAList& c, std::ostream* os) {
    *os << c.name;
}

class NotAFrameList : public ::testing::TestWithParam<NotAList> {};

TEST_P(NotAFrameList, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(parseFrameList(GetParam().text, &error).has_value());
    EXPECT_FALSE(error.empty());
}

// Binary gives its length, 8 letters and digits plus 4 escaped bytes, because a plain literal
// would end at the first zero byte. PlistOfAnArray contains the word "frames", so finding the word
// is not enough to accept a text. UnknownFormat is well formed and fails on its format number
// alone.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NotAFrameList,
    ::testing::Values(
        NotAList{"Empty", ""}, NotAList{"Garbage", "this is no sheet"},
        NotAList{"Binary", std::string("bplist00\0\1\2\3", 12)},
        NotAList{"Json", R"({"frames": {"a.png": {"frame": {"x": 0}}}})"},
        NotAList{"UnclosedXml", "<plist><dict><key>frames</key><dict>"},
        NotAList{"OtherXml", "<html><body>hello</body></html>"},
        NotAList{"PlistWithoutFrames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        NotAList{"FramesNotADict", "<plist><dict><key>frames</key><array/></dict></plist>"},
        NotAList{"PlistOfAnArray", "<plist><array><string>frames</string></array></plist>"},
        NotAList{"UnknownFormat",
                 plist(frame2("a.png", "{{0,0},{1,1}}", false, "{{0,0},{1,1}}", "{1,1}"), 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameListTest, FramesWithBadFieldsAreSkippedAndNamed) {
    // Each bad entry breaks one thing: too few numbers, words, a negative corner, no width, a
    // width beyond int range, an infinite one, no fields, or a string in place of a dict. Good
    // entries stand first and last, so the parser must carry on past every bad one.
    const std::string frames =
        frame2("good.png", "{{0,0},{8,8}}", false, "{{0,0},{8,8}}", "{8,8}") +
        frame2("short.png", "{{0,0},{8}}", false, "{{0,0},{8,8}}", "{8,8}") +
        frame2("words.png", "{{a,b},{c,d}}", false, "{{0,0},{8,8}}", "{8,8}") +
        frame2("negative.png", "{{-4,0},{8,8}}", false, "{{0,0},{8,8}}", "{8,8}") +
        frame2("empty.png", "{{0,0},{0,8}}", false, "{{0,0},{0,8}}", "{0,8}") +
        frame2("huge.png", "{{0,0},{1e30,8}}", false, "{{0,0},{8,8}}", "{8,8}") +
        frame2("infinite.png", "{{0,0},{-inf,8}}", false, "{{0,0},{8,8}}", "{8,8}") +
        "<key>nofields.png</key><dict/>" + "<key>string.png</key><string>{{0,0},{8,8}}</string>" +
        frame2("also_good.png", "{{8,0},{8,8}}", true, "{{0,0},{8,8}}", "{8,8}");
    std::string error;
    // The list is returned although error is filled in: a bad frame costs only itself. A caller
    // therefore has to test the result, not the message, to learn whether parsing failed.
    const auto list = parseFrameList(plist(frames, 2), &error);
    ASSERT_TRUE(list.has_value()) << error;
    ASSERT_EQ(list->frames.size(), 2u);
    EXPECT_EQ(list->frames[0].name, "good.png");
    EXPECT_EQ(list->frames[1].name, "also_good.png");
    for (const char* bad : {"short.png", "words.png", "negative.png", "empty.png", "huge.png",
                            "infinite.png", "nofields.png", "string.png"})
        EXPECT_NE(error.find(bad), std::string::npos) << bad << " not named in: " << error;
}

TEST(FrameListTest, MissingSizesFallBackToTheFrameAndACentredTrim) {
    // Only the frame rectangle is given. The source size falls back to its 10 x 6, and a centred
    // trim of that size starts at ((10 - 10) / 2, (6 - 6) / 2) = (0, 0). The sheet corner (2, 3)
    // must not leak into the trim, which is measured inside the source picture.
    const std::string text =
        plist("<key>bare.png</key><dict><key>frame</key><string>{{2,3},{10,6}}</string></dict>", 2);
    const auto list = parseFrameList(text);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->frames.size(), 1u);
    const FrameDef& f = list->frames[0];
    EXPECT_EQ(f.sourceSize, Size(10, 6));
    EXPECT_EQ(f.trim, (RectI{0, 0, 10, 6}));
    EXPECT_FALSE(f.rotated);
}

}  // namespace
}  // namespace enginetest
