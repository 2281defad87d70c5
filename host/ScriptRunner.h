// Runs the script commands on the director, for every host that speaks the
// script protocol (the desktop runner and the web page): the touches, keys,
// waits, dumps and checks are done here once, and the host supplies only
// what differs between them through ScriptHost (how a frame advances, how
// time passes, how a shot is written).
//
//     ScriptRunner runner(host);
//     std::string line = runner.answer("tap @play_button", 1).reply;  // "ok"
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "host/Script.h"

namespace host {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // One frame of the app's clock (the same step a wait takes).
    virtual void advanceFrame() = 0;
    // S seconds of the app's clock: whole fixed frames on a simulated clock.
    virtual void wait(double seconds) = 0;
    virtual bool writeShot(const std::string& path) = 0;
    // The app came back from the background (a host resets its frame timer).
    virtual void cameToForeground() {}
};

enum class Outcome { Ok, Failed, Error };

// The answer to one protocol line: what `--script -` prints for it.
struct LineAnswer {
    bool answered = false;  // blank lines and comments get no answer
    Outcome outcome = Outcome::Ok;
    std::string parseError;  // set when the line did not parse (exit status 2)
    std::string reply;       // "ok", "error: REASON" or the JSON of "dump -"
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}

    // Runs one command; reply is "ok", the reason of a failure or error, or
    // the JSON of "dump -".
    Outcome execute(const ScriptCommand& c, std::string& reply);
    // Parses and runs one line of the protocol.
    LineAnswer answer(std::string_view line, int lineNo);

    // Whether the director has ended the app.
    static bool ended();

private:
    bool resolve(const ScriptPoint& p, engine::Vec2& pixel, std::string& reply);

    ScriptHost& host_;
};

}  // namespace host
