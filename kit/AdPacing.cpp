/*
 * Turns a scene's row into ad calls: the feed call first, then an interstitial request that
 * depends on counters kept in the store.
 */
#include "kit/AdPacing.h"

#include "bridge/JniHelpers.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "kit/GameApplication.h"
#include "kit/StoredKeys.h"

namespace gloomberry {
namespace {

using Feed = AdPacing::Feed;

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

void AdPacing::setUp(const Row& row) {
    callFeed(row.feed);
    switch (row.atSetUp) {
        case Interstitial::None:
            break;
        case Interstitial::WhenCompletedIsThree:
            // The counter is only read here, so while it stays at 3 each set-up with such a row
            // requests again.
            if (stored(StoredKeys::kKidozCounterCompleted) == 3)
                JniHelpers::showKidozInterstitial();
            break;
        case Interstitial::ResetAbortedAtThree:
            if (stored(StoredKeys::kKidozCounterAborted) == 3) {
                // At 3 this step wraps the counter to 0, so the next set-up does not request a
                // second time.
                GameApplication::getDelegate()->incKidozCounterAbort();
                JniHelpers::showKidozInterstitial();
            }
            break;
    }
}

void AdPacing::backOut(const Row& row) {
    // The increment comes before the check, which therefore sees the new value: 2 becomes 3 and
    // can request, 3 becomes 0 and cannot.
    GameApplication::getDelegate()->incKidozCounterAbort();
    if (row.interstitialOnBack && stored(StoredKeys::kKidozCounterAborted) == 3)
        JniHelpers::showKidozInterstitial();
}

}  // namespace gloomberry
