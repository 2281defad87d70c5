/*
 * Builds a layer whose only child is a label, centred on the visible area, that shows the text
 * handed to createScene; init also keeps that text so that comingScene() can return it later.
 */
#include "menus/PlaceholderScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace gloomberry {
namespace {

constexpr const char* kFont = "fonts/VogueBold.ttf";
constexpr float kFontSize = 48;

}  // namespace

engine::Ptr<engine::Scene> PlaceholderScene::createScene(const std::string& comingScene) {
    auto layer = std::make_shared<PlaceholderScene>();
    if (!layer->init(comingScene)) return nullptr;
    return engine::Scene::createWith(layer);
}

bool PlaceholderScene::init(const std::string& comingScene) {
    comingScene_ = comingScene;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto label = engine::Label::createWithTTF(comingScene, kFont, kFontSize);
    label->setName("placeholder");
    // In a visible area of 1000 x 640 the label goes to (500, 320).
    label->setPosition(visible.width / 2, visible.height / 2);
    addChild(label);
    return true;
}

}  // namespace gloomberry
