#include "games/HearAgain.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Menu.h"
#include "kit/SceneKit.h"
#include "kit/VoiceCaption.h"

namespace gloomberry {
namespace {

constexpr const char* kSpellKey = "hear_again_quiet_spell";
// Above every node a game draws, so the watch hears each touch first.
constexpr int kWatchZ = 1000;
// Between the back button and this one, in design units.
constexpr float kGap = 12;

engine::Director& director() {
    return *engine::Director::getInstance();
}

// The button's centre: beside the back button, or as far from the edges as
// the back button is from its own.
engine::Vec2 placeIn(HearAgain::Corner corner, const engine::Rect& back, engine::Size size) {
    const engine::Size visible = director().getVisibleSize();
    switch (corner) {
        case HearAgain::Corner::TopRight:
            return {visible.width - size.width / 1.5f, visible.height - size.height / 1.5f};
        case HearAgain::Corner::BottomLeft:
            return {size.width / 1.5f, size.height / 1.5f};
        case HearAgain::Corner::BesideBack:
            break;
    }
    return {back.maxX() + kGap + size.width / 2, back.midY()};
}

using Targets = std::span<const char* const>;

// The question again: whatever still sounds (a voice, the effects of the
// play) stops first, so the child hears the question alone.
void replay(engine::Layer& layer, const char* question, Targets targets) {
    director().audio().stopAllEffects();
    VoiceCaption::speak(layer, question, targets);
}

// A new quiet spell: the one replay it may bring is scheduled afresh.
void startSpell(engine::Layer& layer, const char* question, Targets targets) {
    engine::Layer* on = &layer;
    layer.scheduleOnce(
        [on, question, targets](float) { VoiceCaption::speak(*on, question, targets); },
        HearAgain::kQuietSpell, kSpellKey);
}

}  // namespace

HearAgain HearAgain::add(engine::Layer& layer, const char* question, int menuZ, Corner corner,
                         const engine::Node& back, Targets targets) {
    HearAgain hear;
    hear.layer_ = &layer;
    hear.question_ = question;
    engine::Layer* on = &layer;
    auto button =
        engine::MenuItemImage::create(kPicture, kPicture, [on, question, targets](engine::Node*) {
            replay(*on, question, targets);
            startSpell(*on, question, targets);
        });
    button->setName("hear");
    const engine::Rect box = button->getBoundingBox();
    button->setPosition(placeIn(corner, back.getBoundingBox(), box.size));
    hear.button_ = button.get();
    auto menu = engine::Menu::create({button});
    menu->setName("hear_menu");
    menu->setPosition(0, 0);
    layer.addChild(menu, menuZ);

    // Every touch anywhere starts a new spell while the button takes taps;
    // the watch claims none, so the touch goes on to whatever is under it.
    auto watch = engine::Node::create();
    watch->setName("hear_watch");
    engine::Node* watchNode = layer.add(std::move(watch), kWatchZ);
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [on, question, targets, item = hear.button_](engine::Touch*) {
        if (item->isEnabled()) startSpell(*on, question, targets);
        return false;
    };
    director().eventDispatcher().addListener(listener, watchNode);

    startSpell(layer, question, targets);
    return hear;
}

void HearAgain::stop() {
    layer_->unschedule(kSpellKey);
    button_->setEnabled(false);
}

}  // namespace gloomberry
