/*
 * Small stateless helpers that the screens call; those that need audio, settings, the dispatcher,
 * the frame cache or random numbers ask the director for them at each call. The layout helpers
 * share one path: world boxes are measured, moveOnScreen or an overlap test turns them into a
 * displacement, and that is added to the nodes' positions.
 */
#include "kit/SceneKit.h"

#include <algorithm>
#include <cstdio>

#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"

namespace gloomberry::SceneKit {

engine::MenuItemImage* addBackButton(engine::Layer& layer, int menuZ, std::function<void()> onTap) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // onTap must hold a function: it is called without the empty check that addKeyListener makes
    // for onBack.
    auto back = engine::MenuItemImage::create(
        kBackPicture, kBackPicture, [onTap = std::move(onTap)](engine::Node*) { onTap(); });
    back->setName("back");
    const engine::Rect box = back->getBoundingBox();
    // For a 90 x 60 picture on a screen 600 high this gives (60, 560).
    back->setPosition(box.size.width / 1.5f, visible.height - box.size.height / 1.5f);
    auto menu = engine::Menu::create({back});
    menu->setName("back_menu");
    menu->setPosition(0, 0);
    layer.addChild(menu, menuZ);
    return back.get();
}

void addKeyListener(engine::Layer& layer, std::function<void()> onBack,
                    std::function<void()> onClose) {
    auto keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [onBack = std::move(onBack)](int code) {
        engine::log("Key with keycode %d pressed", code);
        // Calling an empty std::function throws, so a listener without onBack has to stop at the
        // log line.
        if (code == engine::KeyCode::kBack && onBack) onBack();
    };
    keys->onCloseRequested = std::move(onClose);
    engine::Director::getInstance()->eventDispatcher().addListener(keys, &layer);
}

// Call it before starting the leaving layer's last actions, since actions already running on it
// are dropped. Effects stop for the whole game, not just for this layer.
void quiet(engine::Layer& layer) {
    engine::Director* d = engine::Director::getInstance();
    d->eventDispatcher().pauseListenersFor(&layer);
    d->audio().stopAllEffects();
    layer.stopAllActions();
    layer.unscheduleAllCallbacks();
}

void fadeTo(engine::Ptr<engine::Scene> scene, float seconds, engine::Color3B colour) {
    engine::Director::getInstance()->replaceScene(std::move(scene), seconds, colour);
}

void playEffect(const char* file) {
    engine::Director::getInstance()->audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool calm() {
    return engine::Director::getInstance()->settings().calm;
}

// A factor for durations: a 2 second move takes 8 seconds when calm.
float calmSlowing() {
    constexpr float kCalmSlowing = 4;
    return calm() ? kCalmSlowing : 1;
}

void playVoice(const char* file) {
    // The voice plays at the grown-ups' voice volume, in place of the effects
    // volume of 2.0 that such a call once asked for.
    engine::Director::getInstance()->audio().playVoice(file);
}

void restartMusic(const char* file) {
    engine::AudioEngine& audio = engine::Director::getInstance()->audio();
    audio.stopBackgroundMusic();
    audio.preloadBackgroundMusic(file);
    audio.playBackgroundMusic(file, true);
}

engine::Ptr<engine::Action> call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

// The pattern must take exactly one int; a result over 255 characters is cut off.
std::string nameOf(const char* pattern, int n) {
    char name[256];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void loadSheets(std::span<const Sheet> sheets) {
    engine::SpriteFrameCache& cache = engine::Director::getInstance()->frameCache();
    // Frames of earlier sheets go too, so one call has to name every sheet the screen needs.
    cache.removeAll();
    for (const auto& [plist, picture] : sheets) cache.addSheet(plist, picture);
}

std::uint32_t randomValue() {
    return engine::Director::getInstance()->random().next();
}

int drawModulo(int n) {
    // n must be above 0. The unsigned remainder cannot be negative: a value of 17 with n = 5
    // leaves 2 and gives 3.
    return static_cast<int>(randomValue() % static_cast<std::uint32_t>(n)) + 1;
}

int drawMasked(int n) {
    // With n = 8 the mask is 7, so 13 gives 5 + 1 = 6. Any n that is not a power of two leaves
    // gaps: 6 yields just 1, 2, 5 and 6.
    return static_cast<int>(randomValue() & static_cast<std::uint32_t>(n - 1)) + 1;
}

engine::Vec2 moveOnScreen(const engine::Rect& box, engine::Size visible) {
    auto along = [](float low, float high, float room) {
        // Tested first, because a box longer than the room could pass both edges. From 0 to 800 in
        // a room of 600 it moves by -100 and overhangs 100 at each end. Past this test at most one
        // edge can be outside.
        if (high - low > room) return room / 2 - (low + high) / 2;
        if (low < 0) return -low;
        if (high > room) return room - high;
        return 0.0f;
    };
    return {along(box.minX(), box.maxX(), visible.width),
            along(box.minY(), box.maxY(), visible.height)};
}

engine::Node* addKeyArea(engine::Layer& layer, const std::string& name, engine::Size size,
                         engine::Vec2 at, int z) {
    auto area = engine::Node::create();
    area->setName(name);
    area->setContentSize(size);
    // The middle as anchor makes `at` the centre of the area, not a corner.
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(at);
    area->setKeyTarget(true);
    return layer.add(std::move(area), z);
}

void fitWidth(engine::Node& node, float maxWidth) {
    const float width = node.getContentSize().width;
    // The content size ignores the node's scale, so repeated calls do not compound: 400 wide with
    // a limit of 300 gives 0.75 each time. Any scale set before is replaced.
    node.setScale(width > maxWidth && width > 0 ? maxWidth / width : 1);
}

void keepOnScreen(std::initializer_list<engine::Node*> nodes, engine::Size visible) {
    for (engine::Node* n : nodes)
        if (n) n->setPosition(n->getPosition() + moveOnScreen(n->getWorldBoundingBox(), visible));
}

namespace {

// Moves a group and its followers alike.
void shift(std::span<engine::Node* const> nodes, std::initializer_list<engine::Node*> followers,
           engine::Vec2 move) {
    // A node listed both in the group and among the followers would move twice.
    for (engine::Node* n : nodes)
        if (n) n->setPosition(n->getPosition() + move);
    for (engine::Node* n : followers)
        if (n) n->setPosition(n->getPosition() + move);
}

}  // namespace

void keepGroupOnScreen(std::span<engine::Node* const> nodes, engine::Size visible,
                       std::initializer_list<engine::Node*> followers) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (engine::Node* n : nodes) {
        if (!n) continue;
        const engine::Rect b = n->getWorldBoundingBox();
        // The first node present sets the box; starting from the zeros would pull the origin into
        // it.
        x0 = any ? std::min(x0, b.minX()) : b.minX();
        y0 = any ? std::min(y0, b.minY()) : b.minY();
        x1 = any ? std::max(x1, b.maxX()) : b.maxX();
        y1 = any ? std::max(y1, b.maxY()) : b.maxY();
        any = true;
    }
    if (!any) return;
    shift(nodes, followers, moveOnScreen({x0, y0, x1 - x0, y1 - y0}, visible));
}

void keepGroupRightOf(std::span<engine::Node* const> nodes, const engine::Rect& keepOut,
                      engine::Size visible, std::initializer_list<engine::Node*> followers) {
    // needed is the deepest overlap of any node, while right covers the whole group, overlapped or
    // not.
    float needed = 0, right = 0;
    for (engine::Node* n : nodes) {
        if (!n) continue;
        const engine::Rect b = n->getWorldBoundingBox();
        right = std::max(right, b.maxX());
        // Strict comparisons: a node that just touches keepOut is clear, so a group moved the full
        // distance is not moved again.
        const bool under = b.minX() < keepOut.maxX() && b.maxX() > keepOut.minX() &&
                           b.minY() < keepOut.maxY() && b.maxY() > keepOut.minY();
        if (under) needed = std::max(needed, keepOut.maxX() - b.minX());
    }
    // With 30 needed but 20 left at the right edge, the group moves 20 and stays partly covered.
    // The outer max stops a group already past that edge from being pulled left.
    const float move = std::max(0.0f, std::min(needed, visible.width - right));
    if (move > 0) shift(nodes, followers, {move, 0});
}

}  // namespace gloomberry::SceneKit
