/*
 * Feeds short scripts to parseScript as strings and compares the commands, or the error, that come
 * back; no command is carried out. Expectations pick commands by index, so a line added to a
 * script shifts those after it. A size assertion comes before the indexing, because reading past
 * the end of the vector would be undefined.
 */
#include <gtest/gtest.h>

#include "host/Script.h"

namespace host {
namespace {

TEST(Script, EveryCommandParses) {
    const ParsedScript s = parseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "tap 10 20\n"
        "tap @play\n"
        "down 1 2\nmove 3 4\nup @x\n"
        "drag 1 2 3 4 0.5\n"
        "key 6\n"
        "background\nforeground\n"
        "shot /tmp/a.png\n"
        "dump -\n"
        "expect-scene MainMenuScene\n"
        "close\n"
        "quit\r\n");
    ASSERT_EQ(s.error, "");
    // Seventeen lines give fifteen commands: the comment and the blank line yield none.
    ASSERT_EQ(s.commands.size(), 15u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].from.x, 10);
    EXPECT_EQ(s.commands[1].from.y, 20);
    EXPECT_EQ(s.commands[2].from.node, "play");
    EXPECT_EQ(s.commands[5].from.node, "x");
    EXPECT_EQ(s.commands[6].kind, CommandKind::Drag);
    EXPECT_EQ(s.commands[6].to.x, 3);
    EXPECT_DOUBLE_EQ(s.commands[6].seconds, 0.5);
    EXPECT_EQ(s.commands[7].keyCode, 6);
    EXPECT_EQ(s.commands[11].text, "-");
    EXPECT_EQ(s.commands[12].text, "MainMenuScene");
    EXPECT_EQ(s.commands[13].kind, CommandKind::Close);
    // This line ends in \r\n, so the carriage return must not become part of the word or count as
    // an argument.
    EXPECT_EQ(s.commands[14].kind, CommandKind::Quit);
}

TEST(Script, TheSecondFingersPhasesAreTheSameCommandsWithFingerTwo) {
    const ParsedScript s = parseScript("down 1 2\ndown2 3 4\nmove2 @x\nup2 5 6\nup 7 8\ntap 1 1\n");
    ASSERT_EQ(s.error, "");
    const CommandKind kinds[] = {CommandKind::Down, CommandKind::Down, CommandKind::Move,
                                 CommandKind::Up,   CommandKind::Up,   CommandKind::Tap};
    // Runs parallel to kinds: entry 2 is "move2 @x", a Move with finger 2, while a command without
    // the suffix gets finger 1.
    const int fingers[] = {1, 2, 2, 2, 1, 1};
    ASSERT_EQ(s.commands.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
        EXPECT_EQ(s.commands[i].finger, fingers[i]) << i;
    }
    EXPECT_EQ(s.commands[2].from.node, "x");
    EXPECT_NE(parseScript("tap2 1 1\n").error, "") << "a tap is one finger's";
}

TEST(Script, MalformedLinesGiveTheirLineAndReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "wait takes one duration"},
        {"wait -1", "wait takes a duration"},
        {"wait soon", "wait takes a duration"},
        {"tap 10", "tap takes X Y or @NAME"},
        {"tap 10 20 30", "tap takes X Y or @NAME"},
        {"tap @", "tap takes X Y or @NAME"},
        {"tap nan 3", "tap takes X Y or @NAME"},
        {"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS"},
        {"key 6.5", "key takes a whole key code"},
        {"quit now", "quit takes no arguments"},
        {"close window", "close takes no arguments"},
        {"shot", "shot takes one path"},
    };
    for (const auto& [line, reason] : cases) {
        const ParsedScript s = parseScript("wait 1\n" + line + "\nquit\n");
        EXPECT_NE(s.error.find("line 2: " + reason), std::string::npos)
            << line << " gave: " << s.error;
        // One bad line discards the whole script, even the valid wait before it.
        EXPECT_TRUE(s.commands.empty());
    }
}

}  // namespace
}  // namespace host
