/*
 * Runs one level of a drag-and-drop puzzle: eight pieces are offered one at a time from a holder,
 * and each has to be let go over its own silhouette. step_ indexes the random order_, while
 * pieceStates_ takes a piece from waiting to current to placed. Touches go through drag_ and are
 * judged on release: a right drop advances step_ and offers the next piece, a wrong one sends the
 * piece home and counts a miss. fn_setStage reads the picture set chosen in buildContent, so that
 * has to run first. The eighth right drop ends touch input and leads to the reward.
 */
#include "games/Game05Scene.h"

#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::RotateBy;
using engine::ScaleTo;
using engine::Sequence;

// Sets count from 1 to 3, and the tables below have one row per set, so lookups subtract one.
constexpr int kSets = 3;
constexpr int kPieces = Game05Scene::kPieces;

constexpr const char* kBackground = "game_5/%d_bg.png";
constexpr const char* kHolder = "game_5/%d_holder.png";
// The set, then the piece number.
constexpr const char* kPiece = "game_5/%d_%d_2.png";
// Filled by pieceName with the set first: set 2, piece 7 gives game_5/2_7_1.png.
constexpr const char* kSilhouette = "game_5/%d_%d_1.png";
constexpr const char* kVoice = "audio/5_%d_%d.mp3";
constexpr const char* kTouchSound = "audio/drop_touch.mp3";
constexpr const char* kWrongSound = "audio/drop_wrong.mp3";

// The scale of each piece while it waits in the holder, by set.
constexpr float kHolderScales[kSets][kPieces] = {
    {0.5f, 0.5f, 0.55f, 0.45f, 0.7f, 0.6f, 0.5f, 0.5f},
    {0.6f, 0.45f, 0.5f, 0.5f, 0.55f, 0.7f, 0.45f, 0.5f},
    {0.45f, 0.7f, 0.55f, 0.8f, 0.55f, 0.45f, 0.6f, 0.4f},
};

// Where each silhouette lies, by set: (W/2 + a × Bw, H/2 + b × Bh), with Bw
// and Bh the background's bounding box.
struct Factors {
    float a;
    float b;
};
// Factors count from the centre with y upwards: piece 4 of set 1, {0.254, -0.227}, lies to the
// right and below.
constexpr Factors kSilhouettePlaces[kSets][kPieces] = {
    {{-0.077f, -0.025f},
     {-0.014f, 0.208f},
     {-0.239f, -0.029f},
     {0.254f, -0.227f},
     {-0.322f, -0.312f},
     {-0.028f, -0.306f},
     {0.094f, -0.011f},
     {0.368f, -0.004f}},
    {{0.245f, 0.068f},
     {0.307f, -0.268f},
     {-0.07f, -0.239f},
     {-0.191f, 0.182f},
     {0.145f, -0.245f},
     {-0.257f, -0.322f},
     {0.045f, 0.229f},
     {-0.331f, -0.07f}},
    {{-0.335f, -0.187f},
     {-0.317f, 0.15f},
     {0.142f, -0.06f},
     {0.161f, -0.368f},
     {0.018f, -0.061f},
     {-0.187f, -0.186f},
     {-0.081f, -0.302f},
     {0.33f, -0.159f}},
};

constexpr int kBackgroundZ = 1;
constexpr int kHolderZ = 2;
constexpr int kSilhouetteZ = 3;
constexpr int kPieceZ = 4;
// Above the resting pieces at 4, so the held piece passes over those already placed.
constexpr int kDraggedZ = 5;
constexpr int kTrailZ = 5;
constexpr int kTrailParticles = 200;

// The hint: from the fourth try of a piece on, its silhouette pulses.
constexpr int kMissesBeforeHint = 2;
constexpr float kPulseStep = 0.1f;
constexpr float kPulseBig = 1.1f;
constexpr float kPulseSmall = 0.9f;
constexpr float kPulsePause = 0.5f;
// A placed piece's wiggle: twice +10°, −20°, +10°.
constexpr float kWiggle = 10;
constexpr float kWiggleStep = 0.1f;
constexpr int kWiggles = 2;

// A value of step_ that is neither a piece's step (0 to 7) nor kPieces, so the finish cannot start
// twice.
constexpr int kFinished = 10;
constexpr float kBeforeReward = 3.5f;

// Fills a pattern that takes two numbers. A name longer than 63 characters would be cut off, not
// overflow the buffer.
std::string pieceName(const char* pattern, int set, int piece) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, set, piece);
    return name;
}

// One round takes a second: five scalings of 0.1 s, then a 0.5 s rest at the big size. It repeats
// until the silhouette's actions are stopped, which both kinds of drop do.
engine::Ptr<engine::Action> hintPulse() {
    return engine::RepeatForever::create(Sequence::create(
        {ScaleTo::create(kPulseStep, kPulseBig), ScaleTo::create(kPulseStep, kPulseSmall),
         ScaleTo::create(kPulseStep, kPulseBig), ScaleTo::create(kPulseStep, kPulseSmall),
         ScaleTo::create(kPulseStep, kPulseBig), DelayTime::create(kPulsePause)}));
}

// The zero-length RotateTo straightens a piece whose last wiggle was cut short. The turns add up
// to zero (10 - 20 + 10), so each round ends upright after 0.4 s.
engine::Ptr<engine::Action> wiggle() {
    return engine::Repeat::create(
        Sequence::create({engine::RotateTo::create(0, 0), RotateBy::create(kWiggleStep, kWiggle),
                          RotateBy::create(2 * kWiggleStep, -2 * kWiggle),
                          RotateBy::create(kWiggleStep, kWiggle)}),
        kWiggles);
}

}  // namespace

engine::Ptr<engine::Scene> Game05Scene::createScene() {
    return engine::Scene::createFor<Game05Scene>();
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void Game05Scene::buildContent() {
    loadRufoAndWendle();
    countVisitLevel();
    // Has to be set before buildBackground, which puts the number into the picture's name.
    pictureSet_ = stagePick(kSets);
    buildBackground();
}

void Game05Scene::buildBackground() {
    auto bg = engine::Sprite::create(SceneKit::nameOf(kBackground, pictureSet_));
    bg->setName("bg");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), kBackgroundZ);
    setBackdrop(background_);
}

// --- the level ------------------------------------------------------------------------------

void Game05Scene::fn_setStage() {
    // The holder comes before the pieces, which take their position from it.
    buildHolder();
    buildSilhouettes();
    buildPieces();
    preloadVoices();
    step_ = 0;
    // Every piece has to be waiting before fn_update makes the first of the order current.
    pieceStates_.fill(kWaiting);
    drawOrder();
    fn_update();
}

void Game05Scene::buildHolder() {
    auto holder = engine::Sprite::create(SceneKit::nameOf(kHolder, pictureSet_));
    holder->setName("holder");
    const engine::Size box = holder->getBoundingBox().size;
    // Half its own size in from the right and top edges, so the holder sits flush in the corner.
    holder->setPosition(W - box.width / 2, H - box.height / 2);
    holder_ = add(std::move(holder), kHolderZ);
}

void Game05Scene::buildSilhouettes() {
    for (int n = 1; n <= kPieces; ++n) {
        auto s = engine::Sprite::create(pieceName(kSilhouette, pictureSet_, n));
        s->setName("silhouette_" + std::to_string(n));
        s->setKeyTarget(true);
        const Factors& f = kSilhouettePlaces[pictureSet_ - 1][n - 1];
        s->setPosition(rewardPoint(f.a, f.b));
        // Done while s still owns the sprite; the next line moves it into the scene.
        SceneKit::keepOnScreen({s.get()}, {W, H});
        silhouettes_[index(n)] = add(std::move(s), kSilhouetteZ);
    }
}

void Game05Scene::buildPieces() {
    for (int n = 1; n <= kPieces; ++n) {
        holderScales_[index(n)] = kHolderScales[pictureSet_ - 1][n - 1];
        auto p = engine::Sprite::create(pieceName(kPiece, pictureSet_, n));
        p->setName("piece_" + std::to_string(n));
        p->setKeyTarget(true);
        p->setScale(holderScales_[index(n)]);
        p->setPosition(holder_->getPosition());
        // All eight lie stacked on the holder, so only the one being offered may show.
        p->setVisible(false);
        pieces_[index(n)] = add(std::move(p), kPieceZ);
        drag_.add(n, piece(n), holderScales_[index(n)]);
    }
}

void Game05Scene::preloadVoices() {
    for (int n = 1; n <= kPieces; ++n)
        engine::Director::getInstance()->audio().preloadEffect(pieceName(kVoice, pictureSet_, n));
}

// A random permutation: every entry drawn again until it differs from those before.
void Game05Scene::drawOrder() {
    // Only entries before i are compared, so values left in the array do not matter. Entries are
    // piece numbers from 1; the draw must be able to give all eight, or the loop would never end.
    for (size_t i = 0; i < order_.size(); ++i) {
        bool repeats = true;
        while (repeats) {
            order_[i] = SceneKit::drawMasked(kPieces);
            repeats = false;
            for (size_t j = 0; j < i; ++j) repeats |= order_[j] == order_[i];
        }
    }
}

void Game05Scene::fn_update() {
    missCount_ = 0;
    // After the eighth right drop step_ is 8 and there is nothing left to offer.
    if (step_ < 0 || step_ >= kPieces) return;
    const int n = order_[static_cast<size_t>(step_)];
    piece(n)->setVisible(true);
    pieceStates_[index(n)] = kCurrent;
}

// --- input ----------------------------------------------------------------------------------

bool Game05Scene::onTouchDown(const engine::Touch& touch) {
    drag_.release();
    const engine::Vec2 at = touch.getLocation();
    starTrail_.start(*this, at, kTrailParticles, kTrailZ);
    if (step_ == kFinished) return true;
    // Waiting pieces are skipped, since they lie hidden under the current one in the holder. A
    // result of 0 means no piece was hit.
    const int n = drag_.pieceAt(at, [this](int m) { return pieceStates_[index(m)] != kWaiting; });
    if (n == 0) return true;
    if (pieceStates_[index(n)] == kCurrent)
        grabCurrent(n, at);
    else
        touchPlaced(n);
    return true;
}

void Game05Scene::grabCurrent(int n, engine::Vec2 at) {
    // missCount_ is 3 after three wrong drops, so the pulse first starts on the fourth grab.
    if (missCount_ > kMissesBeforeHint) silhouette(n)->runAction(hintPulse());
    SceneKit::playEffect(kTouchSound);
    drag_.grab(n, at, kDraggedZ);
}

// A wiggle still running is stopped first: two at once would leave the
// piece tilted.
void Game05Scene::touchPlaced(int n) {
    piece(n)->stopAllActions();
    piece(n)->runAction(wiggle());
    playName(n);
}

void Game05Scene::onTouchMove(const engine::Touch& touch) {
    starTrail_.follow(touch.getLocation());
    const int n = drag_.dragged();
    // The trail follows any finger, but a piece moves only while it is current, so placed ones
    // stay put.
    if (n != 0 && pieceStates_[index(n)] == kCurrent) drag_.follow(touch.getLocation());
}

void Game05Scene::onTouchUp(const engine::Touch& touch) {
    starTrail_.stop();
    const int n = drag_.dragged();
    if (n != 0 && pieceStates_[index(n)] == kCurrent) {
        // Back to the resting layer before the drop is judged; dropRight does not set the layer
        // itself.
        piece(n)->setLocalZOrder(kPieceZ);
        // The finger's position decides, not the piece's, and only this piece's own silhouette is
        // tested.
        if (DragTracker::fingerOver(*silhouette(n), touch.getLocation()))
            dropRight(n);
        else
            dropWrong(n);
    }
    drag_.release();
    // Called after every release, but it acts only once step_ has reached 8.
    finishWhenAllPlaced();
}

void Game05Scene::dropRight(int n) {
    playName(n);
    piece(n)->setPosition(silhouette(n)->getPosition());
    piece(n)->setScale(1.0f);
    silhouette(n)->setVisible(false);
    silhouette(n)->stopAllActions();
    step_ += 1;
    // Offers the next piece and clears the miss count. With step_ going from 2 to 3, order_[3]
    // becomes current, and then the piece just dropped is marked as placed.
    fn_update();
    pieceStates_[index(n)] = kPlaced;
}

// Stopping the pulse leaves the silhouette at its own size again, so that
// its picture and the area that judges the drop do not stay enlarged.
void Game05Scene::dropWrong(int n) {
    SceneKit::playEffect(kWrongSound);
    drag_.sendHome(n, kPieceZ);
    silhouette(n)->stopAllActions();
    silhouette(n)->setScale(1.0f);
    // Counts for the current piece only; fn_update sets it back to zero for the next.
    missCount_ += 1;
}

void Game05Scene::finishWhenAllPlaced() {
    if (step_ != kPieces) return;
    step_ = kFinished;
    holder_->setVisible(false);
    backButton()->setVisible(false);
    // No touch can wiggle a piece or start a trail during the 3.5 s before the reward.
    removeTouchListener();
    runAction(Sequence::create(
        {DelayTime::create(kBeforeReward), CallFunc::create([this] { fn_stars(); })}));
}

// The name of the piece, cutting off whatever was still being said.
void Game05Scene::playName(int n) {
    // Stops all effects, not just voices, so it has to come before the new name is played.
    engine::Director::getInstance()->audio().stopAllEffects();
    SceneKit::playEffect(pieceName(kVoice, pictureSet_, n).c_str());
}

}  // namespace gloomberry
