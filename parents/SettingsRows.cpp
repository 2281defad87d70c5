#include "parents/SettingsRows.h"

#include "engine/Director.h"

namespace gloomberry::SettingsRows {
namespace {

constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kTextColour{60, 50, 90};
constexpr float kTextSize = 26;
constexpr float kButtonScale = 0.8f;
constexpr engine::Color3B kFixedColour{150, 150, 160};
constexpr const char* kFixedText = "set by your school";
constexpr float kFixedTextSize = 16;
constexpr float kFixedTextGap = 8;  // between the title's bottom and the line's

engine::Ptr<engine::Label> text(const std::string& s, const std::string& name, float share,
                                engine::TextHAlign align) {
    auto label = engine::Label::createWithTTF(s, kFont, unit(kTextSize) * share, {}, align);
    label->setName(name);
    label->setColor(kTextColour);
    return label;
}

}  // namespace

float unit(float pixels) {
    return pixels / engine::Director::getInstance()->getContentScaleFactor();
}

engine::Label* addLabel(engine::Layer& layer, const std::string& s, const std::string& name,
                        float x, float y, float share) {
    auto label = text(s, name, share, engine::TextHAlign::Left);
    label->setPosition(x + label->getContentSize().width / 2, y);
    return layer.add(std::move(label), kContentZ);
}

engine::Label* addValue(engine::Layer& layer, const std::string& s, const std::string& name,
                        float x, float y, float share) {
    auto label = text(s, name, share, engine::TextHAlign::Center);
    label->setPosition(x, y);
    return layer.add(std::move(label), kContentZ);
}

engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const std::string& name,
                                 float x, float y, float share, std::function<void()> onTap) {
    auto item = engine::MenuItemImage::create(picture, picture,
                                              [tap = std::move(onTap)](engine::Node*) { tap(); });
    item->setName(name);
    item->setScale(kButtonScale * share);
    item->setPosition(x, y);
    return menu.addItem(std::move(item));
}

void change(engine::Settings::Key key, int value) {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings& s = d->settings();
    if (s.isFixed(key)) return;  // its buttons are off; the school's value holds
    s.set(key, value);
    s.save(d->store(), key);
    s.applyTo(d->audio());
}

void greyFixedRow(engine::Layer& layer, engine::Menu& menu, const std::string& name, float titleX,
                  float y, float share) {
    for (const std::string& id : {name, name + "_minus", name + "_plus"})
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(menu.getChildByName(id))) {
            item->setEnabled(false);
            item->setColor(kFixedColour);
        }
    for (const std::string& id : {name + "_label", name + "_value"})
        if (engine::Node* t = layer.getChildByName(id)) t->setColor(kFixedColour);
    const engine::Node* title = layer.getChildByName(name + "_label");
    auto note = engine::Label::createWithTTF(kFixedText, kFont, unit(kFixedTextSize) * share);
    note->setName(name + "_school");
    note->setColor(kFixedColour);
    const float below = (title ? title->getContentSize().height / 2 : 0) +
                        (unit(kFixedTextGap) + note->getContentSize().height / 2) * share;
    note->setPosition(titleX + note->getContentSize().width / 2, y - below);
    layer.add(std::move(note), kContentZ);
}

}  // namespace gloomberry::SettingsRows
