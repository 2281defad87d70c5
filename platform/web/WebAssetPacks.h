// The browser's asset packs (web/packs.js holds the page's half): the start
// pack is in before the game starts, the others arrive in the background.
// A screen that waits for one has the page show its progress and fetch it next.
//
//     platform::WebAssetPacks packs;
//     if (!packs.isReady("game01")) packs.waitFor("game01");
#pragma once

#include "engine/platform/AssetPacks.h"

namespace platform {

class WebAssetPacks : public engine::AssetPacks {
public:
    bool isReady(const std::string& pack) override;
    void waitFor(const std::string& pack) override;
    void waitOver() override;
};

}  // namespace platform
