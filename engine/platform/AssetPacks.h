// The parts a host's asset pack arrives in, for a host whose files come in
// parts (the browser: a start pack, then one pack per group of screens,
// downloaded in the background). A host with every file at hand (the desktop,
// Android) has none: Platform::packs is nullptr and every pack is in.
//
//     engine::AssetPacks* packs = director->assetPacks();
//     if (packs && !packs->isReady("game01")) packs->waitFor("game01");
#pragma once

#include <string>

namespace engine {

class AssetPacks {
public:
    virtual ~AssetPacks() = default;
    // Every file of the pack can be read.
    virtual bool isReady(const std::string& pack) = 0;
    // A screen waits for the pack: the host shows its progress and fetches it next.
    virtual void waitFor(const std::string& pack) = 0;
    // The screen that waited is built: the host hides the progress again.
    virtual void waitOver() = 0;
};

}  // namespace engine
