// The runner's script language: one command a line (see docs/runner.md).
// Parsing is separate from running, so a whole file is checked before it runs
// and the parser can be fuzzed on its own.
//
//     ParsedLine p = parseScriptLine("tap 540 320");
//     if (p.command) run(*p.command);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class CommandKind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Key,
    Background,
    Foreground,
    Shot,
    Dump,
    ExpectScene,
    Close,
    Quit
};

// A point given as numbers or as "@NAME" (the centre of that node).
struct ScriptPoint {
    float x = 0;
    float y = 0;
    std::string node;  // non-empty: look the node up when the command runs
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    double seconds = 0;  // wait, drag
    ScriptPoint from;    // tap, down, move, up, drag
    ScriptPoint to;      // drag
    int keyCode = 0;     // key
    int finger = 1;      // down, move, up: 2 for down2, move2, up2 (a second finger)
    std::string text;    // shot/dump path, expect-scene class
    int line = 0;
};

struct ParsedLine {
    std::optional<ScriptCommand> command;  // none for blank and comment lines
    std::string error;                     // set for a malformed line
};

ParsedLine parseScriptLine(std::string_view line);

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: reason" for the first malformed line
};

ParsedScript parseScript(std::string_view text);

}  // namespace host
