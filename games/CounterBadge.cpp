/*
 * Places a base, an icon and a number label near the top-right corner and hands all three to the
 * layer. The badge that comes back holds plain pointers to them, which show and fadeOut use later.
 * A badge that add did not fill has null pointers, and both calls then do nothing.
 */
#include "games/CounterBadge.h"

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"

namespace gloomberry {
namespace {

constexpr const char* kBasePicture = "common/count_base.png";
constexpr const char* kFont = "fonts/VogueBold.ttf";
constexpr float kFontSizeAt1920 = 90;
constexpr engine::Color3B kTextColour{129, 65, 37};

}  // namespace

CounterBadge CounterBadge::add(engine::Layer& layer, const char* iconPicture, float backWidth,
                               int iconZ, int labelZ) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    CounterBadge badge;

    auto base = engine::Sprite::create(kBasePicture);
    base->setName("count_base");
    const engine::Size box = base->getBoundingBox().size;
    // With a 1920 x 1080 view and a 180 x 150 base this gives (1820, 980). The icon shares the
    // point and the label is offset from it.
    const engine::Vec2 at{visible.width - box.width / 1.8f, visible.height - box.height / 1.5f};
    base->setPosition(at);
    badge.base = layer.add(std::move(base), iconZ);

    auto icon = engine::Sprite::create(iconPicture);
    icon->setName("count_icon");
    icon->setPosition(at);
    badge.icon = layer.add(std::move(icon), iconZ);

    auto label = engine::Label::createWithTTF(
        "0", kFont, visible.width / 1920 * kFontSizeAt1920, badge.icon->getContentSize(),
        engine::TextHAlign::Center, engine::TextVAlign::Center);
    label->setName("count_label");
    label->setColor(kTextColour);
    label->setPosition(at.x + backWidth * 0.4f, at.y);
    badge.label = layer.add(std::move(label), labelZ);
    return badge;
}

void CounterBadge::show(int remaining) {
    if (label) label->setString(std::to_string(remaining));
}

void CounterBadge::fadeOut(float seconds) {
    for (engine::Node* n : {static_cast<engine::Node*>(base), static_cast<engine::Node*>(icon),
                            static_cast<engine::Node*>(label)})
        if (n) n->runAction(engine::FadeOut::create(seconds));
}

}  // namespace gloomberry
