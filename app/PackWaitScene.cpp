#include "app/PackWaitScene.h"

#include "engine/Director.h"
#include "engine/platform/AssetPacks.h"

namespace gloomberry {
namespace {

// The fade from the waiting black into the screen: its first half is black
// on black, so the child sees the screen come in as after any change.
constexpr float kFadeSeconds = 0.6f;

}  // namespace

engine::Ptr<engine::Scene> PackWaitScene::createScene(std::vector<std::string> packs,
                                                      Factory screen) {
    auto layer = std::make_shared<PackWaitScene>();
    if (!layer->init(std::move(packs), screen)) return nullptr;
    return engine::Scene::createWith(layer);
}

bool PackWaitScene::init(std::vector<std::string> packs, Factory screen) {
    packs_ = std::move(packs);
    screen_ = screen;
    if (engine::AssetPacks* host = engine::Director::getInstance()->assetPacks()) {
        for (const std::string& pack : packs_)
            if (!host->isReady(pack)) host->waitFor(pack);
    }
    schedule([this](float dt) { fn_check(dt); }, 0, "fn_check");
    return true;
}

bool PackWaitScene::packsReady() const {
    engine::AssetPacks* host = engine::Director::getInstance()->assetPacks();
    if (!host) return true;
    for (const std::string& pack : packs_)
        if (!host->isReady(pack)) return false;
    return true;
}

void PackWaitScene::fn_check(float) {
    engine::Director* d = engine::Director::getInstance();
    if (d->isInTransition() || !packsReady()) return;
    unschedule("fn_check");
    engine::AssetPacks* packs = d->assetPacks();
    if (packs) packs->waitOver();
    d->replaceScene(screen_(), kFadeSeconds);
}

}  // namespace gloomberry
