/*
 * Plays script commands on the current director as touches, keys and application events. answer
 * parses a line and execute carries it out, with resolve turning its points into device pixels
 * first. Waits, taps and drags let frames pass through host_, while a lone down, move, up or key
 * returns without asking for one. The reply string holds either the result or the reason for a
 * failure.
 */
#include "host/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/View.h"

namespace host {

bool ScriptRunner::ended() {
    engine::Director* d = engine::Director::getInstance();
    return !d || d->isEnded();
}

// Looks a named node up at the moment the command runs, so a moving node is hit where it is now.
// pixel is written only on success, reply only on failure.
bool ScriptRunner::resolve(const ScriptPoint& p, engine::Vec2& pixel, std::string& reply) {
    engine::Director* d = engine::Director::getInstance();
    engine::Vec2 design{p.x, p.y};
    if (!p.node.empty()) {
        engine::Scene* scene = d->getRunningScene();
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> search = [&](engine::Node* n) {
            // A hidden node ends the search of its whole branch, so visible children below it are
            // not found. Parents come before their children, and the first match wins among nodes
            // sharing a name.
            if (found || !n->isVisible()) return;
            if (n->getName() == p.node) {
                found = n;
                return;
            }
            for (const auto& c : n->getChildren()) search(c.get());
        };
        if (scene) search(scene);
        if (!found) {
            reply = "no visible node named '" + p.node + "'";
            return false;
        }
        design = found->getWorldBoundingBox().center();
    }
    pixel = d->view().designToScreen().apply(design);
    return true;
}

Outcome ScriptRunner::execute(const ScriptCommand& c, std::string& reply) {
    engine::Director* d = engine::Director::getInstance();
    engine::Application* app = engine::Application::getInstance();
    engine::Vec2 a, b;
    switch (c.kind) {
        case CommandKind::Wait:
            host_.wait(c.seconds);
            break;
        case CommandKind::Tap:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchBegan(a);
            // Gives the game one frame with the finger down before the lift.
            host_.advanceFrame();
            d->touchEnded(a);
            break;
        case CommandKind::Down:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchBegan(a, c.finger);
            break;
        case CommandKind::Move:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchMoved(a, c.finger);
            break;
        case CommandKind::Up:
            if (!resolve(c.from, a, reply)) return Outcome::Error;
            d->touchEnded(a, c.finger);
            break;
        case CommandKind::Drag: {
            // Both ends are resolved before the touch begins, so a point that fails leaves no
            // finger down.
            if (!resolve(c.from, a, reply) || !resolve(c.to, b, reply)) return Outcome::Error;
            d->touchBegan(a);
            // Part of a frame counts as a whole one: 0.5 s is 30 frames, 0.51 s is 31, and 0 s
            // still gets one. The 1e-9 keeps a rounding error just above a whole number from
            // adding a frame.
            const auto frames =
                std::max<long long>(1, static_cast<long long>(std::ceil(c.seconds * 60.0 - 1e-9)));
            // A frame or a move may end the game, and the remaining steps are then skipped.
            for (long long i = 1; i <= frames && !ended(); ++i) {
                host_.advanceFrame();
                // Counting from 1 makes the last fraction exactly 1. A drag from x 0 to 90 over 3
                // frames moves to 30, 60 and 90.
                const float f = static_cast<float>(i) / static_cast<float>(frames);
                d->touchMoved(a + (b - a) * f);
            }
            d->touchEnded(b);
            break;
        }
        case CommandKind::Key:
            d->keyDown(c.keyCode);
            d->keyUp(c.keyCode);
            break;
        case CommandKind::Background:
            app->applicationDidEnterBackground();
            break;
        case CommandKind::Foreground:
            app->applicationWillEnterForeground();
            host_.cameToForeground();
            break;
        case CommandKind::Shot: {
            if (!host_.writeShot(c.text)) {
                reply = "cannot write " + c.text;
                return Outcome::Error;
            }
            break;
        }
        case CommandKind::Dump: {
            const std::string json = engine::dumpScene(*d);
            if (c.text == "-") {
                // Returns here because the shared ending below would overwrite the dump with "ok".
                reply = json;
                return Outcome::Ok;
            }
            std::ofstream out(c.text);
            out << json << '\n';
            if (!out) {
                reply = "cannot write " + c.text;
                return Outcome::Error;
            }
            break;
        }
        case CommandKind::ExpectScene: {
            engine::Scene* s = d->getRunningScene();
            const std::string running = s ? s->screenClassName() : "none";
            if (running != c.text) {
                reply = "expected scene " + c.text + ", running " + running;
                // Failed, not Error: the command itself ran, but its expectation was not met.
                return Outcome::Failed;
            }
            break;
        }
        case CommandKind::Close:
            d->requestClose();
            break;
        case CommandKind::Quit:
            d->end();
            break;
    }
    reply = "ok";
    return Outcome::Ok;
}

LineAnswer ScriptRunner::answer(std::string_view line, int lineNo) {
    LineAnswer a;
    ParsedLine p = parseScriptLine(line);
    if (!p.error.empty()) {
        a.answered = true;
        a.outcome = Outcome::Error;
        a.parseError = p.error;
        a.reply = "error: " + p.error;
        return a;
    }
    // A blank or comment line goes back with answered as LineAnswer sets it by default and no
    // reply filled in.
    if (!p.command) return a;
    a.answered = true;
    p.command->line = lineNo;
    a.outcome = execute(*p.command, a.reply);
    // execute left the bare reason in reply; a successful reply, such as a dump, keeps its text
    // unchanged.
    if (a.outcome != Outcome::Ok) a.reply = "error: " + a.reply;
    return a;
}

}  // namespace host
