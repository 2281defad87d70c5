#include "games/Game04Scene.h"

#include <algorithm>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using engine::DelayTime;
using engine::MoveBy;
using engine::Sequence;

struct LevelParams {
    int swapsPerFind;
    int findsNeeded;
};

// Levels 1, 2, 3: more swaps per find and more finds per level.
constexpr LevelParams kLevels[] = {{2, 3}, {3, 4}, {4, 5}};

constexpr const char* kBackground = "game_4/bg.png";
constexpr const char* kHatPicture = "game_4/hat_%d.png";
constexpr const char* kItemPicture = "game_4/item_%d.png";
constexpr const char* kCountIcon = "common/count_%d.png";
constexpr const char* kRightSound = "audio/right.mp3";
constexpr const char* kWrongSound = "audio/drop_wrong.mp3";
constexpr const char* kCharacterFrame = "zelka_1.png";
constexpr const char* kCharacterFrames = "zelka_%d.png";
constexpr int kCharacterFrameCount = 24;

// Layout factors of the play nodes and the reward.
constexpr float kHatDrop = 0.55f;      // hat 2 below the centre, in hat heights
constexpr float kHatStep = 1.1f;       // hats 1 and 3 beside hat 2, in hat widths
constexpr float kItemShiftX = 0.05f;   // item right of its hat, in item widths
constexpr float kItemRaise = 0.6f;     // item above its hat's lower edge, in item heights
constexpr float kRewardItemA = 0.07f;  // reward item, in background box widths and heights
constexpr float kRewardItemB = -0.04f;

// Times of a find.
constexpr float kSwapSeconds = 0.7f;
constexpr float kHatMoveSeconds = 0.4f;
constexpr float kBeforeShuffle = 1.0f;
constexpr float kBetweenSwaps = 0.5f;
constexpr float kWrongPause = 0.5f;
constexpr float kBeforeRightSound = 0.4f;
constexpr float kBeforeAgainSound = 1.5f;
constexpr float kBeforeNextFind = 2.0f;
constexpr float kBeforeReward = 1.0f;
constexpr float kFoundJumpSeconds = 2.0f;
constexpr int kFoundJumps = 3;
constexpr float kRewardJumpSeconds = 4.0f;
constexpr int kRewardJumps = 6;
constexpr float kShowItemSeconds = 0.1f;

}  // namespace

engine::Ptr<engine::Scene> Game04Scene::createScene() {
    return engine::Scene::createFor<Game04Scene>();
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void Game04Scene::buildContent() {
    SceneKit::loadSheets(
        {{"door/zelka1.plist", "door/zelka1.png"}, {"door/zelka2.plist", "door/zelka2.png"}});
    frameListA = engine::Director::getInstance()->frameCache().sequence(kCharacterFrames, 1,
                                                                        kCharacterFrameCount);
    countVisitLevel();
    pictureNumber_ = stagePick();
    const LevelParams& params = kLevels[std::clamp(level(), 1, 3) - 1];
    swapsPerFind_ = params.swapsPerFind;
    findsNeeded_ = params.findsNeeded;
    buildScenery();
}

void Game04Scene::buildScenery() {
    auto bg = engine::Sprite::create(kBackground);
    bg->setName("bg");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), 1);
    setBackdrop(background_);

    const std::string hatPicture = SceneKit::nameOf(kHatPicture, pictureNumber_);
    for (int n : {2, 1, 3}) {
        auto sprite = engine::Sprite::create(hatPicture);
        sprite->setName(SceneKit::nameOf("hat_%d", n));
        sprite->setKeyTarget(true);
        hats_[static_cast<size_t>(n - 1)] = add(std::move(sprite), 3);
    }
    const engine::Size hatSize = hat(2)->getContentSize();
    // Short screens: the hats' row is lifted until it is wholly on screen.
    float hatY = H / 2 - hatSize.height * kHatDrop;
    hatY += SceneKit::moveOnScreen({0, hatY - hatSize.height / 2, W, hatSize.height}, {W, H}).y;
    homeX_ = {W / 2 - hatSize.width * kHatStep, W / 2, W / 2 + hatSize.width * kHatStep};
    for (int n = 1; n <= 3; ++n) hat(n)->setPosition(homeX_[static_cast<size_t>(n - 1)], hatY);

    auto item = engine::Sprite::create(SceneKit::nameOf(kItemPicture, pictureNumber_));
    item->setName("item");
    item_ = add(std::move(item), 2);
    item_->setPosition(homeX_[1] + item_->getContentSize().width * kItemShiftX,
                       hatY + itemOffsetY());
}

void Game04Scene::buildAfterBackButton() {
    badge_ = CounterBadge::add(*this, SceneKit::nameOf(kCountIcon, pictureNumber_).c_str(),
                               backButton()->getContentSize().width, 5, 6);
    badge_.show(findsNeeded_ - foundCount_);
    raiseHats();
}

// The hats start open, so the child sees where the treat lies.
void Game04Scene::raiseHats() {
    for (engine::Sprite* h : hats_) h->setPositionY(h->getPositionY() + h->getContentSize().height);
    hatSpacing_ = hat(2)->getPositionX() - hat(1)->getPositionX();
    itemHat_ = 2;
}

// The item's y relative to the y of the hat over it.
float Game04Scene::itemOffsetY() const {
    return -hat(2)->getContentSize().height / 2 + item_->getContentSize().height * kItemRaise;
}

// --- a find -----------------------------------------------------------------------------------

void Game04Scene::fn_setStage() {
    swapCount_ = 0;
    hatClosed_ = {1, 1, 1};
    swapDuration_ = kSwapSeconds;
    if (foundCount_ == findsNeeded_) {
        fn_stars();
        return;
    }
    for (engine::Sprite* h : hats_)
        h->runAction(MoveBy::create(kHatMoveSeconds, {0, -h->getContentSize().height}));
    tapsAllowed_ = 0;
    runAction(Sequence::create(
        {DelayTime::create(kBeforeShuffle), SceneKit::call([this] { fn_shuffle(); })}));
}

void Game04Scene::fn_shuffle() {
    swapCount_ += 1;
    item_->setVisible(false);  // it must not show between sliding hats
    switch (SceneKit::randomValue() % 3) {
        case 0:
            fn_swap12();
            break;
        case 1:
            fn_swap23();
            break;
        default:
            fn_swap13();
            break;
    }
}

// The fixed-name steps forward to one swap with their pair of hats.
void Game04Scene::fn_swap12() {
    swap(1, 2, hatSpacing_, swapDuration_, &Game04Scene::fn_reset12);
}
void Game04Scene::fn_swap23() {
    swap(2, 3, hatSpacing_, swapDuration_, &Game04Scene::fn_reset23);
}
// The outer hats pass over the middle one: twice as far, twice as long.
void Game04Scene::fn_swap13() {
    swap(1, 3, 2 * hatSpacing_, 2 * swapDuration_, &Game04Scene::fn_reset13);
}

void Game04Scene::swap(int left, int right, float distance, float seconds,
                       void (Game04Scene::*reset)()) {
    hat(left)->runAction(MoveBy::create(seconds, {distance, 0}));
    hat(right)->runAction(Sequence::create({MoveBy::create(seconds, {-distance, 0}),
                                            SceneKit::call([this, reset] { (this->*reset)(); })}));
}

void Game04Scene::fn_reset12() {
    resetPair(1, 2);
}
void Game04Scene::fn_reset23() {
    resetPair(2, 3);
}
void Game04Scene::fn_reset13() {
    resetPair(1, 3);
}

// The hats look alike, so putting them back is invisible: only the item's
// logical place changes. The left mover's slide ends in this same frame; it
// is stopped first so that its last step cannot move the hat off its place.
void Game04Scene::resetPair(int left, int right) {
    hat(left)->stopAllActions();
    hat(left)->setPositionX(homeX_[static_cast<size_t>(left - 1)]);
    hat(right)->setPositionX(homeX_[static_cast<size_t>(right - 1)]);
    if (itemHat_ == left)
        itemHat_ = right;
    else if (itemHat_ == right)
        itemHat_ = left;
    fn_check();
}

void Game04Scene::fn_check() {
    if (swapCount_ == swapsPerFind_) {
        tapsAllowed_ = 1;
        item_->setPosition(W / 2 + item_->getContentSize().width * kItemShiftX,
                           hat(itemHat_)->getPositionY() + itemOffsetY());
        return;
    }
    runAction(Sequence::create(
        {DelayTime::create(kBetweenSwaps), SceneKit::call([this] { fn_shuffle(); })}));
}

bool Game04Scene::onTouchDown(const engine::Touch& touch) {
    if (tapsAllowed_ != 1) return true;
    for (int n = 1; n <= 3; ++n) {
        if (hatClosed_[static_cast<size_t>(n - 1)] != 1) continue;
        if (!hat(n)->getBoundingBox().containsPoint(touch.getLocation())) continue;
        if (n == itemHat_)
            findRight(n);
        else
            findWrong(n);
        return true;
    }
    return true;
}

// Taps stay off until the next find's swaps are done: the hats stand open
// and the treat is in sight, so a tap then must not count as another find.
void Game04Scene::findRight(int n) {
    tapsAllowed_ = 0;
    item_->setPositionX(hat(n)->getPositionX() + item_->getContentSize().width * kItemShiftX);
    item_->setVisible(true);
    fn_disableHats();
    for (engine::Sprite* h : hats_)
        h->runAction(MoveBy::create(kHatMoveSeconds, {0, h->getContentSize().height}));
    runAction(Sequence::create(
        {DelayTime::create(kBeforeRightSound), SceneKit::call([this] { fn_playRightSound(); }),
         DelayTime::create(kBeforeAgainSound), SceneKit::call([this] { fn_playAgainSound(); }),
         DelayTime::create(kBeforeNextFind), SceneKit::call([this] { fn_setStage(); })}));
}

void Game04Scene::findWrong(int n) {
    fn_disableHats();
    const float lift = hat(1)->getContentSize().height;
    hat(n)->runAction(Sequence::create({MoveBy::create(kHatMoveSeconds, {0, lift}),
                                        SceneKit::call([this] { fn_playWrongSound(); }),
                                        DelayTime::create(kWrongPause),
                                        MoveBy::create(kHatMoveSeconds, {0, -lift}),
                                        SceneKit::call([this] { fn_enableHats(); })}));
}

void Game04Scene::fn_enableHats() {
    hatClosed_ = {1, 1, 1};
}
void Game04Scene::fn_disableHats() {
    hatClosed_ = {0, 0, 0};
}

void Game04Scene::fn_playRightSound() {
    foundCount_ += 1;
    badge_.show(findsNeeded_ - foundCount_);
    SceneKit::playEffect(kRightSound);
    item_->runAction(engine::JumpBy::create(kFoundJumpSeconds, {0, 0},
                                            item_->getContentSize().height * 0.5f, kFoundJumps));
}

void Game04Scene::fn_playWrongSound() {
    SceneKit::playEffect(kWrongSound);
}

void Game04Scene::fn_playAgainSound() {
    if (foundCount_ == findsNeeded_) {
        stopAllActions();
        unscheduleAllCallbacks();
        runAction(Sequence::create(
            {DelayTime::create(kBeforeReward), SceneKit::call([this] { fn_setStage(); })}));
        return;
    }
    hatClosed_ = {1, 1, 1};
    fn_playQn();
}

// --- the reward ---------------------------------------------------------------------------------

RewardCast Game04Scene::buildRewardCast() {
    auto item = engine::Sprite::create(SceneKit::nameOf(kItemPicture, pictureNumber_));
    item->setName("reward_item");
    rewardItem_ = addRewardSprite(std::move(item), kRewardItemA, kRewardItemB, 11);
    auto zelka = engine::Sprite::createWithFrameName(kCharacterFrame);
    zelka->setName("zelka");
    character_ = addRewardSprite(std::move(zelka), 0, 0, 11);

    rewardItem_->runAction(engine::JumpBy::create(
        kRewardJumpSeconds, {0, 0}, rewardItem_->getContentSize().height * 0.5f, kRewardJumps));

    RewardCast cast;
    cast.main = character_;
    cast.extras = {rewardItem_};
    cast.mainFrames = frameListA;
    return cast;
}

void Game04Scene::fn_showItem() {
    rewardItem_->runAction(engine::FadeIn::create(kShowItemSeconds));
}

}  // namespace gloomberry
