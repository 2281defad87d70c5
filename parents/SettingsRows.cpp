#include "parents/SettingsRows.h"

#include "engine/Director.h"

namespace gloomberry::SettingsRows {
namespace {

constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kTextColour{60, 50, 90};

engine::Label* addText(engine::Layer& layer, const std::string& text, const std::string& name,
                       float share, engine::TextHAlign align) {
    auto label = engine::Label::createWithTTF(text, kFont, unit(kTextSize) * share, {}, align);
    label->setName(name);
    label->setColor(kTextColour);
    return layer.add(std::move(label), kContentZ);
}

}  // namespace

float unit(float pixels) {
    return pixels / engine::Director::getInstance()->getContentScaleFactor();
}

engine::Label* addLabel(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share, float maxWidth) {
    engine::Label* label = addText(layer, text, name, share, engine::TextHAlign::Left);
    float width = label->getContentSize().width;
    if (maxWidth > 0 && width > maxWidth) {
        label->setScale(maxWidth / width);
        width = maxWidth;
    }
    label->setPosition(x + width / 2, y);
    return label;
}

engine::Label* addValue(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share) {
    engine::Label* label = addText(layer, text, name, share, engine::TextHAlign::Center);
    label->setPosition(x, y);
    return label;
}

engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const std::string& name,
                                 engine::Vec2 at, float scale, std::function<void()> onTap) {
    auto item =
        engine::MenuItemImage::create(picture, picture, [tap = std::move(onTap)](engine::Node*) {
            if (tap) tap();
        });
    item->setName(name);
    item->setScale(scale);
    item->setPosition(at.x, at.y);
    return menu.addItem(std::move(item));
}

engine::MenuItemImage* addSwitch(engine::Menu& menu, const std::string& name, engine::Vec2 at,
                                 float share, std::function<void()> onTap) {
    return addButton(menu, kOffPicture, name, at, kButtonScale * share, std::move(onTap));
}

void showSwitch(engine::MenuItemImage& item, bool on) {
    item.setNormalImage(on ? kOnPicture : kOffPicture);
}

void change(engine::Settings::Key key, int value) {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings& s = d->settings();
    s.set(key, value);
    s.save(d->store(), key);
    s.applyTo(d->audio());
}

}  // namespace gloomberry::SettingsRows
