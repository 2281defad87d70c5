#include "games/PopUpGame.h"

#include <algorithm>
#include <cassert>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using engine::DelayTime;
using engine::MoveBy;
using engine::Sequence;

// Finds needed in levels 1, 2, 3.
constexpr int kFindsNeeded[] = {3, 5, 7};

// A hit area sits this far from its creature's place, in first-layer box sizes.
constexpr float kHitShiftA = -0.012f;
constexpr float kHitShiftB = 0.099f;

constexpr float kPopUpFrameDelay = 0.06f;
constexpr float kUpSeconds = 2.0f;    // after the pop-up, before the duck
constexpr float kBobSeconds = 0.3f;   // each half of the bob
constexpr float kBobFactor = 0.01f;   // of the first creature's box height
constexpr float kFoundFade = 0.5f;    // the found creature fades away
constexpr float kBeforeReset = 0.5f;  // from the find to fn_resetLamb
constexpr float kEndFade = 0.5f;      // badge and back button at the last find
constexpr float kPictureJumpSeconds = 0.5f;
constexpr float kPictureJumpFactor = 0.1f;  // of its own box height
constexpr const char* kUpSound = "audio/0_up.mp3";
constexpr const char* kDownSound = "audio/0_down.mp3";

}  // namespace

PopUpGame::PopUpGame(const FrameValues& frame, const PopUpValues& values)
    : GameFrame(frame), game_(values) {
    assert(!values.sceneries.empty() && "a pop-up game needs a scenery");
    for ([[maybe_unused]] const PopUpScenery& s : values.sceneries)
        assert(s.places.size() <= kMaxPlaces && s.afterFind.size() == s.places.size() &&
               !s.layers.empty() && "every place has an after-find point; at most kMaxPlaces");
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void PopUpGame::buildContent() {
    SceneKit::loadSheets({{game_.sheetList, game_.sheetPicture}});
    countVisitLevel();
    // The picker draws the pictures of a visit; anything but 1 shows the second.
    pictureVariant_ = game_.sceneries.size() > 1 && stagePickEntry() != 1 ? 2 : 1;
    findsNeeded_ = kFindsNeeded[std::clamp(level(), 1, 3) - 1];
    buildScenery();
    buildPlaces();
    collectFrames();
}

const PopUpScenery& PopUpGame::scenery() const {
    return game_.sceneries[static_cast<size_t>(std::max(pictureVariant_, 1) - 1)];
}

void PopUpGame::buildScenery() {
    for (const PopUpLayer& l : scenery().layers) {
        auto sprite = engine::Sprite::create(l.picture);
        sprite->setName(l.name);
        sprite->setPosition(W / 2, H / 2);
        layers_.push_back(add(std::move(sprite), l.z));
    }
    setBackdrop(layers_.front());
}

// The creatures (hidden until their turn) between the layers, then the hit areas.
void PopUpGame::buildPlaces() {
    const engine::Size box = layers_.front()->getBoundingBox().size;
    for (int p = 1; p <= placeCount(); ++p) {
        auto sprite = engine::Sprite::createWithFrameName(SceneKit::nameOf(game_.framePattern, 1));
        sprite->setName(SceneKit::nameOf((std::string(game_.creature) + "_%d").c_str(), p));
        sprite->setPosition(placePoint(p));
        sprite->setVisible(false);
        creatures_[static_cast<size_t>(p - 1)] =
            add(std::move(sprite), scenery().places[static_cast<size_t>(p - 1)].z);
    }
    for (int p = 1; p <= placeCount(); ++p) {
        auto sprite = engine::Sprite::create(scenery().hitAreaPicture);
        sprite->setName(SceneKit::nameOf("hit_area_%d", p));
        sprite->setKeyTarget(true);  // a hiding place: keys tap it while it is clear
        const engine::Vec2 at = placePoint(p);
        sprite->setPosition(at.x + box.width * kHitShiftA, at.y + box.height * kHitShiftB);
        // There to be touched, not seen: drawn at opacity 0, its box still takes taps.
        sprite->setOpacity(0);
        SceneKit::keepOnScreen({sprite.get()}, {W, H});
        hitAreas_[static_cast<size_t>(p - 1)] = add(std::move(sprite), game_.hitAreaZ);
    }
}

void PopUpGame::collectFrames() {
    const engine::SpriteFrameCache& cache = engine::Director::getInstance()->frameCache();
    popUpFrames_ = cache.sequence(game_.framePattern, 1, game_.popUpFrameCount);
    duckFrames_ = cache.sequence(game_.framePattern, game_.duckFrom, 1);
}

void PopUpGame::buildAfterBackButton() {
    badge_ = CounterBadge::add(*this, game_.countIcon, backButton()->getContentSize().width,
                               game_.badgeZ, game_.labelZ);
    badge_.show(findsNeeded_ - foundCount_);
}

engine::Vec2 PopUpGame::point(const PopUpPlace& p) const {
    const engine::Size box = layers_.front()->getBoundingBox().size;
    return {W / 2 + p.a * box.width, H / 2 + p.b * box.height};
}

engine::Vec2 PopUpGame::placePoint(int place) const {
    return point(scenery().places[static_cast<size_t>(place - 1)]);
}

engine::Vec2 PopUpGame::afterFindPoint(int place) const {
    return point(scenery().afterFind[static_cast<size_t>(place - 1)]);
}

// --- play -----------------------------------------------------------------------------------

void PopUpGame::fn_setStage() {
    for (int p = 1; p <= placeCount(); ++p) creature(p)->setVisible(false);
    currentPlace_ = drawPlace();
    engine::Sprite* up = creature(currentPlace_);
    up->setVisible(true);
    setUp(currentPlace_, 1);
    up->runAction(
        Sequence::create({engine::Animate::create({popUpFrames_, kPopUpFrameDelay, 1}),
                          SceneKit::call([this] { fn_moveLamb(); }), DelayTime::create(kUpSeconds),
                          SceneKit::call([this] { fn_hideLamb(); })}));
    SceneKit::playEffect(kUpSound);
}

// Never the place of the creature before, whether it ducked or was found.
int PopUpGame::drawPlace() const {
    int place = 0;
    do {
        place = game_.draw == PlaceDraw::Masked ? SceneKit::drawMasked(placeCount())
                                                : SceneKit::drawModulo(placeCount());
    } while (place == previousPlace_);
    return place;
}

void PopUpGame::fn_moveLamb() {
    engine::Sprite* target = nullptr;
    if (currentPlace_ >= 1 && currentPlace_ <= placeCount())
        target = creature(currentPlace_);
    else if (currentPlace_ == rewardPlace())
        target = rewardCreature_;
    if (!target) return;
    const float d = kBobFactor * creature(1)->getBoundingBox().size.height;
    target->runAction(engine::RepeatForever::create(Sequence::create(
        {MoveBy::create(kBobSeconds, {0, d}), MoveBy::create(kBobSeconds, {0, -d})})));
}

// The bob stops where it is: a creature that ducked keeps that offset.
void PopUpGame::fn_hideLamb() {
    engine::Sprite* down = creature(currentPlace_);
    down->stopAllActions();
    down->runAction(Sequence::create({engine::Animate::create({duckFrames_, game_.duckDelay, 1}),
                                      SceneKit::call([this] { fn_setStage(); })}));
    setUp(currentPlace_, 0);
    previousPlace_ = currentPlace_;
    SceneKit::playEffect(kDownSound);
}

bool PopUpGame::onTouchDown(const engine::Touch& touch) {
    for (int p = 1; p <= placeCount(); ++p) {
        if (isUp(p) && hitArea(p)->getBoundingBox().containsPoint(touch.getLocation())) {
            find(p);
            break;
        }
    }
    return true;
}

// Stopping the creature's actions also drops its pending fn_hideLamb.
void PopUpGame::find(int place) {
    setUp(place, 0);
    foundCount_ += 1;
    previousPlace_ = place;
    creature(place)->stopAllActions();
    creature(place)->runAction(engine::FadeOut::create(kFoundFade));
    badge_.show(findsNeeded_ - foundCount_);
    SceneKit::playEffect(game_.findSound);
    runAction(Sequence::create(
        {DelayTime::create(kBeforeReset), SceneKit::call([this] { fn_resetLamb(); })}));
}

void PopUpGame::fn_resetLamb() {
    if (foundCount_ == findsNeeded_) {
        badge_.fadeOut(kEndFade);
        fadeOutBackButton(kEndFade);
        if (game_.beforeReward > 0)
            runAction(Sequence::create(
                {DelayTime::create(game_.beforeReward), SceneKit::call([this] { fn_stars(); })}));
        else
            fn_stars();
        return;
    }
    // Its fade and this call both end 0.5 s after the tap; stopped first, the
    // fade cannot set the opacity back to 0 after the reset, whichever the
    // engine updates first in that frame.
    engine::Sprite* found = creature(previousPlace_);
    found->stopAllActions();
    found->setPosition(afterFindPoint(previousPlace_));
    found->setOpacity(255);
    fn_setStage();
}

// --- the reward ---------------------------------------------------------------------------------

RewardCast PopUpGame::buildRewardCast() {
    auto picture = engine::Sprite::create(game_.rewardPicture);
    picture->setName("reward_picture");
    picture->setScale(game_.pictureScale);
    rewardPicture_ =
        addRewardSprite(std::move(picture), game_.pictureA, game_.pictureB, game_.rewardZ);
    if (game_.pictureJumps) {
        const float height = rewardPicture_->getBoundingBox().size.height * kPictureJumpFactor;
        rewardPicture_->runAction(engine::RepeatForever::create(
            engine::JumpBy::create(kPictureJumpSeconds, {0, 0}, height, 1)));
    }

    auto rewardCreature =
        engine::Sprite::createWithFrameName(SceneKit::nameOf(game_.framePattern, 1));
    rewardCreature->setName(std::string("reward_") + game_.creature);
    rewardCreature->setScale(game_.creatureScale);
    rewardCreature_ =
        addRewardSprite(std::move(rewardCreature), game_.creatureA, game_.creatureB, game_.rewardZ);
    // From here fn_moveLamb bobs the reward creature.
    currentPlace_ = rewardPlace();

    RewardCast cast;
    cast.main = rewardCreature_;
    cast.extras = {rewardPicture_};
    cast.mainFrames = popUpFrames_;
    return cast;
}

}  // namespace gloomberry
