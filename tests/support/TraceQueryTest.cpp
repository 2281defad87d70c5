// The trace query matches parsed fields: values by kind, numbers as numbers,
// keys at any depth or by their dotted path.
#include <gtest/gtest.h>

#include "tests/support/TraceQuery.h"

namespace {

using testsupport::Field;
using testsupport::Fields;
using testsupport::matches;

TEST(TraceQuery, MatchesFieldsByValueKindAndPath) {
    // Two raw literals joined into one JSON line. The escapes in text stay as backslash sequences
    // here, so a match with the real quotes and newline in the table needs them decoded.
    const std::string line =
        R"({"t":1.5,"kind":"scene","class":"Game07Scene","transition":{"type":"fade",)"
        R"("duration":1.0,"color":[0,0,0]},"loop":true,"text":"say \"hi\"\n","value":0})";
    struct Case {
        const char* what;
        Fields fields;
        bool expected;
    };
    // The 1 given for duration meets 1.0 in the line and must match, since numbers compare by
    // value. The false rows are near misses: ration is the tail of duration, and 1.05 begins like
    // 1.0.
    const Case cases[] = {
        {"top-level strings", {{"kind", "scene"}, {"class", "Game07Scene"}}, true},
        {"a plain key at any depth", {{"type", "fade"}, {"duration", 1}}, true},
        {"a dotted key", {{"transition.duration", 1.0}}, true},
        {"an escaped string", {{"text", "say \"hi\"\n"}}, true},
        {"a boolean", {{"loop", true}}, true},
        {"an array as written", {Field::raw("color", "[0,0,0]")}, true},
        {"another value", {{"kind", "music"}}, false},
        {"0 is not 0.5 and 1.0 is not 1.05", {{"duration", 1.05}}, false},
        {"a number is not its string", {{"value", "0"}}, false},
        {"a string is not a number", {{"class", 7}}, false},
        {"a missing key", {{"file", "audio/button.mp3"}}, false},
        {"a key is whole, not a suffix", {{"ration", 1.0}}, false},
        {"every field must hold", {{"kind", "scene"}, {"loop", false}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(matches(line, c.fields), c.expected) << c.what;
    // A line that does not parse gives a plain false.
    EXPECT_FALSE(matches("not json", Fields{{"kind", "scene"}}));
}

TEST(TraceQuery, CountsAndFindsLinesInOrder) {
    const std::vector<std::string> lines = {
        R"({"t":0.0,"kind":"effect","op":"play","file":"audio/button.mp3"})",
        R"({"t":0.1,"kind":"music","op":"volume","value":0.5})",
        R"({"t":0.2,"kind":"effect","op":"play","file":"audio/button.mp3"})",
    };
    const Fields click = {{"op", "play"}, {"file", "audio/button.mp3"}};
    EXPECT_EQ(testsupport::countMatching(lines, click), 2);
    EXPECT_EQ(testsupport::indexMatching(lines, click), 0);
    // The result is an index into the whole list, 2, not a place counted from the third argument.
    EXPECT_EQ(testsupport::indexMatching(lines, click, 1), 2);
    // The one value key holds 0.5, so 0 finds nothing and the answer is -1.
    EXPECT_EQ(testsupport::indexMatching(lines, Fields{{"value", 0}}), -1);
}

}  // namespace
