// Playing with keys and with one switch. Tab (Shift+Tab back) and the arrow
// keys (right and down forward, left and up back) move the highlight ring
// over the running screen's targets in reading order, top to bottom, left to
// right; Enter or Space taps the highlighted one: a touch goes down at the
// centre of its box when the key goes down and lifts there when the key comes
// up, through the event dispatcher, so the screen judges it exactly as a
// finger's tap. Targets are the enabled, visible buttons of enabled menus and
// the nodes marked with Node::setKeyTarget(true); a button that covers the
// whole screen is a backdrop (a dimmed panel behind a lock): it is no target
// and nothing drawn below it is one.
//
// Switch scanning (Settings::scanning) moves the ring by itself every
// Settings::scanPaceMs, and then any key but the back key, and any touch or
// click anywhere, taps the highlighted target instead; the ring waits while
// the press is held and starts its pace again after it. A finger's touch
// without scanning hides the ring until the next key.
//
// The director owns it and calls it from its input and its frame loop:
//
//     keyPlay_.keyDown(code, running_.get(), settings_);  // then to the scene's listeners
//     keyPlay_.update(dt, running_.get(), settings_);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/HighlightRing.h"

namespace engine {

struct Settings;

class KeyPlay {
public:
    // The engine's key codes (1000 and the key's USB usage) of the keys it hears.
    static constexpr int kEnter = 1040, kTab = 1043, kSpace = 1044, kRight = 1079, kLeft = 1080,
                         kDown = 1081, kUp = 1082, kPadEnter = 1088, kLeftShift = 1225,
                         kRightShift = 1229;

    explicit KeyPlay(EventDispatcher& events) : events_(events) {}

    // The ring's pictures (HighlightRing::create); without them no ring shows,
    // yet keys still move and tap.
    void setRingPictures(std::string corner, std::string edge);

    // Whether the ring acted on the key (the scene's listeners hear it all the same).
    bool keyDown(int code, Scene* scene, const Settings& settings);
    bool keyUp(int code, Scene* scene, const Settings& settings);
    // A finger's touch in design coordinates; true when scanning turned it
    // into a tap of the highlighted target (the touch itself then goes nowhere).
    bool touch(EventDispatcher::Phase phase, Scene* scene, const Settings& settings);
    // Follows the targets as they move and come and go, and steps the scan.
    void update(double dt, Scene* scene, const Settings& settings);
    // Seconds until the scan next steps; infinity when it does not run.
    double secondsToNextStep(const Settings& settings) const;
    // A new scene starts with no highlight (the first step lands on its first target).
    void sceneChanged();

    // The running scene's targets in reading order.
    static std::vector<Node*> targets(Scene& scene);
    // The highlighted target, or nullptr.
    Node* highlighted() const { return target_.lock().get(); }
    bool isShown() const { return shown_; }

private:
    void step(Scene& scene, int by);
    // The same over the scene's targets already found this frame.
    void step(Scene& scene, int by, const std::vector<Node*>& list);
    void press(Scene* scene);
    void release(Scene* scene);
    void showRing(Scene& scene);
    void hideRing();
    bool pacing(const Settings& settings) const;

    EventDispatcher& events_;
    std::string corner_, edge_;
    std::weak_ptr<Node> target_;
    std::weak_ptr<HighlightRing> ring_;
    size_t index_ = 0;    // the target's place in reading order when last seen
    bool shown_ = false;  // the ring in sight (a key was used, or scanning)
    bool shift_ = false;
    int pressKey_ = 0;  // the key (or -1: a touch) holding the highlighted target down
    Vec2 pressAt_;
    double sinceStep_ = 0;
};

}  // namespace engine
