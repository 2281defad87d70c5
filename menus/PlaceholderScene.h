// Stands in for a screen that is not built yet: a black layer with the name of
// the screen to come in the middle. It has no input and leads nowhere.
//
// Node names: "placeholder" (the label; its text is the screen's name).
//
//     director->replaceScene(PlaceholderScene::createScene("MainMenuScene"), 0.5f);
#pragma once

#include <string>

#include "engine/Scene.h"

namespace gloomberry {

class PlaceholderScene : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene(const std::string& comingScene);

    bool init(const std::string& comingScene);
    const std::string& comingScene() const { return comingScene_; }

private:
    std::string comingScene_;
};

}  // namespace gloomberry
