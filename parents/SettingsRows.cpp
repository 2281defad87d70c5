#include "parents/SettingsRows.h"

#include "engine/Director.h"

namespace gloomberry::SettingsRows {

float unit(float pixels) {
    return pixels / engine::Director::getInstance()->getContentScaleFactor();
}

engine::Label* addLabel(engine::Layer& layer, const char* text, const std::string& name, float x,
                        float y, float share, int z) {
    auto label = engine::Label::createWithTTF(text, kFont, unit(kTextSize) * share);
    label->setName(name);
    label->setColor(kTextColour);
    label->setPosition(x + label->getContentSize().width / 2, y);
    return layer.add(std::move(label), z);
}

engine::MenuItemImage* addSwitch(engine::Menu& menu, const std::string& name, engine::Vec2 at,
                                 float share, std::function<void()> onTap) {
    auto item = engine::MenuItemImage::create(
        kOffPicture, kOffPicture, [onTap = std::move(onTap)](engine::Node*) { onTap(); });
    item->setName(name);
    item->setScale(kButtonScale * share);
    item->setPosition(at);
    return menu.addItem(std::move(item));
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
