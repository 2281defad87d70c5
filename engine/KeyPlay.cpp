#include "engine/KeyPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/PictureButton.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace engine {
namespace {

// Above everything a screen draws.
constexpr int kRingZ = 1 << 30;
// Reading order takes targets whose centres lie within a tenth of the
// screen's height of one another as one row, read left to right.
constexpr float kRowShare = 0.1f;
// A button at least this share of the screen's width and height is a backdrop.
constexpr float kBackdropShare = 0.9f;

bool isTab(int code) {
    return code == KeyPlay::kTab;
}
bool isMove(int code) {
    return isTab(code) || (code >= KeyPlay::kRight && code <= KeyPlay::kUp);
}
bool isTap(int code) {
    return code == KeyPlay::kEnter || code == KeyPlay::kSpace || code == KeyPlay::kPadEnter;
}
bool isShift(int code) {
    return code == KeyPlay::kLeftShift || code == KeyPlay::kRightShift;
}

struct Screen {
    Rect visible;
};

// Whether a button takes a touch now: enabled, in an enabled menu (if in one).
bool takesTouches(const PictureButton& b) {
    if (!b.isEnabled()) return false;
    const auto* menu = dynamic_cast<const Menu*>(b.getParent());
    return !menu || menu->isEnabled();
}

// The targets of node's subtree in drawing order (children with a negative
// z-order before their parent). Under a clear node (opacity 0) no button is
// seen, but a marked target is: a touch area may be drawn clear.
void collect(Node& node, const Screen& screen, std::vector<Node*>& out, bool clear = false) {
    if (!node.isVisible()) return;
    clear = clear || node.getOpacity() == 0;
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], screen, out, clear);

    const auto* shown = clear ? nullptr : dynamic_cast<const PictureButton*>(&node);
    const bool button = shown && takesTouches(*shown);
    // Only a button or a marked target is measured (its box walks up to the root).
    if (button || node.keyTarget().value_or(false)) {
        const Rect box = node.getWorldBoundingBox();
        const Vec2 centre = box.center();
        const bool inSight = screen.visible.containsPoint(centre) && node.isInsideClip(centre);
        if (button && inSight && box.size.width >= kBackdropShare * screen.visible.size.width &&
            box.size.height >= kBackdropShare * screen.visible.size.height) {
            // A touch anywhere lands on the backdrop first: what lies below is out of reach.
            out.clear();
        } else if (inSight && node.keyTarget().value_or(button)) {
            out.push_back(&node);
        }
    }

    for (; i < children.size(); ++i) collect(*children[i], screen, out, clear);
}

}  // namespace

void KeyPlay::setRingPictures(std::string corner, std::string edge) {
    corner_ = std::move(corner);
    edge_ = std::move(edge);
}

std::vector<Node*> KeyPlay::targets(Scene& scene) {
    Director* d = Director::getInstance();
    const Screen screen{Rect(d->getVisibleOrigin(), d->getVisibleSize())};
    std::vector<Node*> found;
    collect(scene, screen, found);
    // Reading order: rows of a band's height from the top, left to right in a row; each
    // target's box measured once.
    const float band = std::max(1.0f, kRowShare * screen.visible.size.height);
    const float top = screen.visible.maxY();
    struct Placed {
        float row;
        float x;
        Node* node;
    };
    std::vector<Placed> placed;
    placed.reserve(found.size());
    for (Node* n : found) {
        const Rect box = n->getWorldBoundingBox();
        placed.push_back({std::floor((top - box.midY()) / band), box.midX(), n});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.row != b.row) return a.row < b.row;
        return a.x < b.x;
    });
    for (size_t i = 0; i < placed.size(); ++i) found[i] = placed[i].node;
    return found;
}

bool KeyPlay::pacing(const Settings& settings) const {
    return settings.scanning && pressKey_ == 0;
}

bool KeyPlay::keyDown(int code, Scene* scene, const Settings& settings) {
    if (isShift(code)) shift_ = true;
    if (!scene || code == KeyCode::kBack) return false;
    if (settings.scanning) {
        if (pressKey_ == 0) {
            pressKey_ = code;
            press(scene);
        }
        return true;
    }
    if (isMove(code)) {
        const bool back = (isTab(code) && shift_) || code == kLeft || code == kUp;
        step(*scene, shown_ ? (back ? -1 : 1) : 0);
        return true;
    }
    if (!isTap(code)) return false;
    if (!shown_ || !highlighted()) {
        step(*scene, 0);
    } else if (pressKey_ == 0) {
        pressKey_ = code;
        press(scene);
    }
    return true;
}

bool KeyPlay::keyUp(int code, Scene* scene, const Settings& settings) {
    if (isShift(code)) shift_ = false;
    if (code == KeyCode::kBack) return false;
    if (pressKey_ != 0 && code == pressKey_) {
        release(scene);
        return true;
    }
    return settings.scanning || isMove(code) || isTap(code);
}

bool KeyPlay::touch(EventDispatcher::Phase phase, Scene* scene, const Settings& settings) {
    if (!settings.scanning) {
        if (phase == EventDispatcher::Phase::Began && pressKey_ == 0) hideRing();
        return false;
    }
    if (!scene) return true;
    if (phase == EventDispatcher::Phase::Began) {
        if (pressKey_ == 0) {
            pressKey_ = -1;
            press(scene);
        }
    } else if (phase != EventDispatcher::Phase::Moved && pressKey_ == -1) {
        release(scene);
    }
    return true;
}

void KeyPlay::press(Scene* scene) {
    Node* target = highlighted();
    if (!target || target->getScene() != scene) {
        // Nothing to tap yet: the press shows where the ring stands.
        step(*scene, 0);
        target = highlighted();
        if (!target) return;
    }
    pressAt_ = target->getWorldBoundingBox().center();
    events_.dispatchTouch(EventDispatcher::Phase::Began, pressAt_, scene);
}

void KeyPlay::release(Scene* scene) {
    pressKey_ = 0;
    sinceStep_ = 0;
    if (scene) events_.dispatchTouch(EventDispatcher::Phase::Ended, pressAt_, scene);
}

void KeyPlay::step(Scene& scene, int by) {
    step(scene, by, targets(scene));
}

void KeyPlay::step(Scene& scene, int by, const std::vector<Node*>& list) {
    shown_ = true;
    if (list.empty()) {
        target_.reset();
        hideRing();
        shown_ = true;
        return;
    }
    const long n = static_cast<long>(list.size());
    const auto at = std::find(list.begin(), list.end(), highlighted());
    long pos;
    if (at != list.end())
        pos = ((at - list.begin()) + by + n) % n;
    else if (!target_.expired() || index_ > 0)
        // The target went: the ring goes to the one now in its place.
        pos = std::min(static_cast<long>(index_), n - 1);
    else
        pos = by < 0 ? n - 1 : 0;
    index_ = static_cast<size_t>(pos);
    target_ = list[index_]->self();
    sinceStep_ = 0;
    showRing(scene);
}

void KeyPlay::update(double dt, Scene* scene, const Settings& settings) {
    if (!scene) return;
    if (settings.scanning) shown_ = true;
    if (!shown_) return;
    Node* target = highlighted();
    if (!target || target->getScene() != scene || !target->isVisibleInTree()) {
        // Shown only now: the pace counts from the next frame.
        return step(*scene, 0);
    } else {
        const std::vector<Node*> list = targets(*scene);
        const auto at = std::find(list.begin(), list.end(), target);
        if (at == list.end())
            step(*scene, 0, list);
        else
            index_ = static_cast<size_t>(at - list.begin());
        showRing(*scene);
    }
    if (!pacing(settings)) return;
    sinceStep_ += dt;
    if (sinceStep_ + 1e-6 >= settings.scanPaceMs / 1000.0) step(*scene, 1);
}

double KeyPlay::secondsToNextStep(const Settings& settings) const {
    if (!pacing(settings)) return std::numeric_limits<double>::infinity();
    return std::max(0.0, settings.scanPaceMs / 1000.0 - sinceStep_);
}

void KeyPlay::sceneChanged() {
    target_.reset();
    ring_.reset();
    index_ = 0;
    sinceStep_ = 0;
    // A touch held through the change ends with the old scene.
    pressKey_ = 0;
}

void KeyPlay::showRing(Scene& scene) {
    Node* target = highlighted();
    if (!target) return hideRing();
    auto ring = ring_.lock();
    if (!ring || ring->getScene() != &scene) {
        if (corner_.empty()) return;
        if (ring) ring->removeFromParent();
        ring = HighlightRing::create(corner_, edge_);
        scene.addChild(ring, kRingZ);
        ring_ = ring;
    }
    ring->setVisible(true);
    ring->surround(target->getWorldBoundingBox(), target->getName());
}

void KeyPlay::hideRing() {
    shown_ = false;
    if (auto ring = ring_.lock()) ring->setVisible(false);
}

}  // namespace engine
