#include "kit/AdPacing.h"

#include "bridge/JniHelpers.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "kit/GameApplication.h"
#include "kit/StoredKeys.h"

namespace gloomberry {
namespace {

using Feed = AdPacing::Feed;
using Interstitial = AdPacing::Interstitial;

constexpr AdPacing::Row kRows[] = {
    {"MainMenuScene", Feed::Hide, Interstitial::None, false},
    {"SelectionScene", Feed::Show, Interstitial::ResetAbortedAtThree, false},
    {"Game02SelectionScene", Feed::Show, Interstitial::None, false},
    {"Game01Scene", Feed::Show, Interstitial::WhenCompletedIsThree, false},    // maze
    {"Game02Scene", Feed::Bottom, Interstitial::WhenCompletedIsThree, false},  // decoration
    {"Game03Scene", Feed::Bottom, Interstitial::WhenCompletedIsThree, false},  // lamb
    {"Game04Scene", Feed::Bottom, Interstitial::WhenCompletedIsThree, false},  // hat
    {"Game05Scene", Feed::Bottom, Interstitial::WhenCompletedIsThree, false},  // drag and drop
    {"Game06Scene", Feed::Bottom, Interstitial::WhenCompletedIsThree, false},  // fizzo
    {"Game07Scene", Feed::Show, Interstitial::WhenCompletedIsThree, true},     // sticker
};

int stored(const char* key) {
    return engine::Director::getInstance()->store().getInteger(key);
}

void callFeed(Feed feed) {
    switch (feed) {
        case Feed::None:
            return;
        case Feed::Show:
            JniHelpers::showKidozFeed();
            return;
        case Feed::Hide:
            JniHelpers::hideKidozFeed();
            return;
        case Feed::Bottom:
            JniHelpers::bottomKidozFeed();
            return;
    }
}

}  // namespace

const AdPacing::Row* AdPacing::find(std::string_view scene) {
    for (const Row& row : kRows)
        if (row.scene == scene) return &row;
    return nullptr;
}

void AdPacing::setUp(std::string_view scene) {
    const Row* row = find(scene);
    if (!row) return;
    callFeed(row->feed);
    switch (row->atSetUp) {
        case Interstitial::None:
            break;
        case Interstitial::WhenCompletedIsThree:
            if (stored(StoredKeys::kKidozCounterCompleted) == 3)
                JniHelpers::showKidozInterstitial();
            break;
        case Interstitial::ResetAbortedAtThree:
            if (stored(StoredKeys::kKidozCounterAborted) == 3) {
                GameApplication::getDelegate()->incKidozCounterAbort();
                JniHelpers::showKidozInterstitial();
            }
            break;
    }
}

void AdPacing::backOut(std::string_view scene) {
    GameApplication::getDelegate()->incKidozCounterAbort();
    const Row* row = find(scene);
    if (row && row->interstitialOnBack && stored(StoredKeys::kKidozCounterAborted) == 3)
        JniHelpers::showKidozInterstitial();
}

}  // namespace gloomberry
