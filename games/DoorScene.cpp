/*
 * Builds a room from constant tables and turns taps into sprite animations. Set-up loads the
 * sheets, fills the frame lists, places figures and touch areas relative to the background, and
 * starts the bobbing once the back button exists. A tap goes from onTouchDown() through busy() to
 * act(), which restarts a simple animation or begins a change of state. Those changes raise a busy
 * flag, and the fn_ step at the end of the animation lowers it again. The tables and member arrays
 * are tied together by enum values used as indices, so the enum orders matter.
 */
#include "games/DoorScene.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using Character = DoorScene::Character;
using Figure = DoorScene::Figure;
using Frames = DoorScene::Frames;

constexpr SceneKit::Sheet kSheets[] = {
    {"door/wendle.plist", "door/wendle.png"}, {"door/rufo.plist", "door/rufo.png"},
    {"door/gorp1.plist", "door/gorp1.png"},   {"door/gorp2.plist", "door/gorp2.png"},
    {"door/dragon.plist", "door/dragon.png"}, {"door/zelka1.plist", "door/zelka1.png"},
    {"door/zelka2.plist", "door/zelka2.png"}, {"door/fizzo.plist", "door/fizzo.png"},
    {"door/morvo1.plist", "door/morvo1.png"}, {"door/morvo2.plist", "door/morvo2.png"},
};

// A frame list is a few runs of frame numbers, each counting up or down.
struct Run {
    // A first above last counts down: {23, 1} gives 23 frames in reverse. Frame 0 cannot start a
    // run, because a first of 0 marks the end of the runs.
    int first;
    int last;
};
struct FrameListRow {
    Frames list;
    const char* pattern;
    std::array<Run, 6> runs;  // unused runs stay {0, 0}
};

// Rows are stored by their Frames value, so their order here is free. A value without a row would
// leave its list empty, and a second row for the same value would be appended to the first.
constexpr FrameListRow kFrameListRows[] = {
    {Frames::Wendle, "wendle_%d.png", {{{1, 22}}}},
    {Frames::Rufo, "rufo_%d.png", {{{1, 15}}}},
    {Frames::GorpForward, "gorp_%d.png", {{{1, 23}}}},
    {Frames::GorpReverse, "gorp_%d.png", {{{23, 1}}}},
    // The dragon breathes out, puffs twice more, and settles back: 27 frames.
    {Frames::Dragon, "dragon_%d.png", {{{1, 9}, {10, 12}, {11, 10}, {11, 12}, {11, 10}, {9, 1}}}},
    {Frames::Zelka, "zelka_%d.png", {{{1, 24}}}},
    {Frames::Fizzo, "fizzo_%d.png", {{{1, 28}}}},
    {Frames::MorvoFirstForward, "morvo1_%d.png", {{{1, 18}}}},
    {Frames::MorvoFirstReverse, "morvo1_%d.png", {{{18, 1}}}},
    {Frames::MorvoSecond, "morvo2_%d.png", {{{1, 8}}}},
};

// Every node stands at (W/2 + fx·bw, H/2 + fy·bh), bw × bh the background's box.
constexpr const char* kBackground = "door/bg_1.png";
constexpr int kBackgroundZ = 1;
constexpr int kFigureZ = 3;
constexpr int kHitAreaZ = 4;

// Applied once, when the figure is built. Hidden suits morvo's second form, since morvoForm_
// starts at 0.
enum class Look { Plain, Mirrored, PreTurned, Hidden };

// The offsets are fractions of the background's box: on a 2000 x 1000 box, wendle's 0.075 and
// -0.179 mean 150 right of the centre and 179 below it.
struct FigureRow {
    Figure figure;
    const char* name;
    const char* firstFrame;
    float fx;
    float fy;
    Look look;
};

// In the order they are added: ties of z-order draw in this order.
constexpr FigureRow kFigureRows[] = {
    {Figure::Wendle, "wendle", "wendle_1.png", 0.075f, -0.179f, Look::Plain},
    {Figure::Rufo, "rufo", "rufo_1.png", -0.054f, -0.18f, Look::Plain},
    {Figure::Gorp, "gorp", "gorp_1.png", 0.343f, -0.158f, Look::Mirrored},
    {Figure::Zelka, "zelka", "zelka_1.png", -0.192f, -0.168f, Look::Plain},
    {Figure::Dragon, "dragon", "dragon_1.png", -0.233f, -0.232f, Look::Plain},
    {Figure::FizzoFloating, "fizzo_floating", "fizzo_6.png", 0.14f, 0.023f, Look::PreTurned},
    {Figure::FizzoFlying, "fizzo_flying", "fizzo_1.png", 0.004f, 0.15f, Look::Plain},
    {Figure::MorvoFirst, "morvo_1", "morvo1_1.png", 0.28f, -0.096f, Look::Plain},
    {Figure::MorvoSecond, "morvo_2", "morvo2_1.png", 0.205f, -0.143f, Look::Hidden},
};

constexpr float kFloatingTurn = 60;  // degrees clockwise

struct HitAreaRow {
    Character who;
    const char* name;
    const char* picture;
    float fx;
    float fy;
};

// Areas have offsets of their own, which may differ from the figure's: rufo's is at -0.07, his
// sprite at -0.054. Fizzo and morvo have one area each for their two sprites. The order of these
// rows does not decide who takes a tap.
constexpr HitAreaRow kHitAreaRows[] = {
    {Character::Wendle, "box_wendle", "door/box_wendle.png", 0.075f, -0.179f},
    {Character::Rufo, "box_rufo", "door/box_rufo.png", -0.07f, -0.18f},
    {Character::Gorp, "box_gorp", "door/box_gorp.png", 0.343f, -0.2f},
    {Character::Dragon, "box_dragon", "door/box_dragon.png", -0.36f, -0.232f},
    {Character::Zelka, "box_zelka", "door/box_zelka.png", -0.24f, -0.168f},
    {Character::Fizzo, "box_fizzo", "door/box_fizzo.png", 0.14f, 0.075f},
    {Character::Morvo, "box_morvo", "door/box_morvo.png", 0.215f, -0.17f},
};

// Nearly transparent: the areas are there to be touched, not seen.
constexpr int kHitAreaOpacity = 2;

// The first area in this order that contains the touch, and whose character
// is not busy, takes it.
constexpr Character kTouchOrder[] = {Character::Wendle, Character::Rufo,   Character::Gorp,
                                     Character::Zelka,  Character::Dragon, Character::Morvo,
                                     Character::Fizzo};

// By Character.
constexpr const char* kVoices[] = {
    "audio/door_wendle.mp3", "audio/door_rufo.mp3",  "audio/door_gorp.mp3",
    "audio/door_dragon.mp3", "audio/door_zelka.mp3", "audio/door_fizzo.mp3",
    "audio/door_morvo.mp3",
};

// The characters without state: each tap starts the animation afresh.
struct AgainRow {
    Character who;
    Frames list;
    int loops;
};

// playAgain() relies on finding a row, so a character that reaches the default branch of act()
// needs one here. Rufo's 15 frames played 3 times last 15 x 3 x 0.06 = 2.7 seconds.
constexpr AgainRow kAgainRows[] = {
    {Character::Wendle, Frames::Wendle, 1},
    {Character::Rufo, Frames::Rufo, 3},
    {Character::Zelka, Frames::Zelka, 1},
    {Character::Dragon, Frames::Dragon, 1},
};

constexpr double kFrameDelay = 0.06;
constexpr float kBobSeconds = 0.5f;
constexpr float kBobHeight = 0.3f;  // in back-button heights

// Index of an enum value in the arrays kept in that enum's order. kVoices is filled by position
// alone, so a reordered Character would give characters each other's voices.
constexpr size_t slot(auto value) {
    return static_cast<size_t>(value);
}

}  // namespace

engine::Ptr<engine::Scene> DoorScene::createScene() {
    return engine::Scene::createFor<DoorScene>();
}

// --- set-up (the frame runs the entry steps around these) -----------------------------------

void DoorScene::buildContent() {
    // This goes first because it also loads the sheets from which buildRoom() takes each figure's
    // first frame.
    buildFrameLists();
    buildRoom();
}

// Appends to the lists without clearing them, so it is meant to run once per scene; a second run
// would double every animation.
void DoorScene::buildFrameLists() {
    SceneKit::loadSheets(kSheets);
    const engine::SpriteFrameCache& cache = engine::Director::getInstance()->frameCache();
    for (const FrameListRow& row : kFrameListRows) {
        std::vector<engine::SpriteFramePtr>& list = frameLists_[slot(row.list)];
        // The dragon's six runs add 9 + 3 + 2 + 2 + 2 + 9 = 27 frames. It fills all six places, so
        // its loop ends without meeting an empty run.
        for (const Run& run : row.runs) {
            if (run.first == 0) break;
            const auto frames = cache.sequence(row.pattern, run.first, run.last);
            list.insert(list.end(), frames.begin(), frames.end());
        }
    }
}

void DoorScene::buildRoom() {
    auto bg = engine::Sprite::create(kBackground);
    bg->setName("background");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), kBackgroundZ);
    setBackdrop(background_);
    // Figures and touch areas are both measured from this box, so the background has to be in
    // place before either loop.
    const engine::Size box = background_->getBoundingBox().size;
    const auto at = [&](float fx, float fy) {
        return engine::Vec2{W / 2 + fx * box.width, H / 2 + fy * box.height};
    };

    // The flying fizzo is still visible after this loop; fn_fizzoFloat() hides it in
    // buildAfterBackButton().
    for (const FigureRow& row : kFigureRows) {
        auto sprite = engine::Sprite::createWithFrameName(row.firstFrame);
        sprite->setName(row.name);
        if (row.look == Look::Mirrored) sprite->setScaleX(-1);
        if (row.look == Look::PreTurned)
            sprite->runAction(engine::RotateBy::create(0, kFloatingTurn));
        if (row.look == Look::Hidden) sprite->setVisible(false);
        sprite->setPosition(at(row.fx, row.fy));
        figures_[slot(row.figure)] = add(std::move(sprite), kFigureZ);
    }

    for (const HitAreaRow& row : kHitAreaRows) {
        auto area = engine::Sprite::create(row.picture);
        area->setName(row.name);
        area->setKeyTarget(true);
        area->setPosition(at(row.fx, row.fy));
        hitAreas_[slot(row.who)] = add(std::move(area), kHitAreaZ);
    }
    // Walks the array rather than the table, so every Character must have received its area above.
    for (engine::Sprite* area : hitAreas_) {
        area->setOpacity(kHitAreaOpacity);
        SceneKit::keepOnScreen({area}, {W, H});
    }
}

// Waits for the back button because startBobbing() reads its height.
void DoorScene::buildAfterBackButton() {
    startBobbing();
    // Sets the resting state: floating sprite shown, flying one hidden, fizzo free to be tapped.
    fn_fizzoFloat();
}

// The bob is sized by the back button, so it keeps its look on every screen.
void DoorScene::startBobbing() {
    // A back button 200 high gives a rise of 0.3 x 200 = 60.
    const float rise = kBobHeight * backButton()->getBoundingBox().size.height;
    // Equal moves up and down make a one-second cycle that does not drift. No later step stops
    // this action.
    figure(Figure::FizzoFloating)
        ->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kBobSeconds, {0, rise}),
                                      engine::MoveBy::create(kBobSeconds, {0, -rise})})));
}

// --- a tap --------------------------------------------------------------------------------------

bool DoorScene::onTouchDown(const engine::Touch& touch) {
    for (Character who : kTouchOrder) {
        // Checked before the box, so a busy character does not block one standing behind it.
        if (busy(who) == 1) continue;
        if (!hitArea(who)->getBoundingBox().containsPoint(touch.getLocation())) continue;
        act(who);
        return true;
    }
    // A touch that hits nobody is accepted as well.
    return true;
}

// Only gorp, morvo and fizzo have a flag; the others report 0 and can be tapped in mid-animation.
int DoorScene::busy(Character who) const {
    switch (who) {
        case Character::Gorp:
            return gorpBusy_;
        case Character::Morvo:
            return morvoBusy_;
        case Character::Fizzo:
            return fizzoBusy_;
        default:
            return 0;
    }
}

void DoorScene::act(Character who) {
    switch (who) {
        case Character::Gorp:
            turnGorp();
            return;
        case Character::Morvo:
            turnMorvo();
            return;
        case Character::Fizzo:
            launchFizzo();
            return;
        default:
            playAgain(who);
            return;
    }
}

void DoorScene::playAgain(Character who) {
    const auto row = std::find_if(std::begin(kAgainRows), std::end(kAgainRows),
                                  [who](const AgainRow& r) { return r.who == who; });
    // This overload uses the Character value directly as a figure index, which holds only for the
    // first five. Fizzo (5) would give the floating sprite, but morvo (6) would give the flying
    // fizzo.
    engine::Sprite* sprite = figure(who);
    // Without this, a quick second tap would leave two animations changing the same sprite.
    sprite->stopAllActions();
    sprite->runAction(engine::Animate::create({frames(row->list), kFrameDelay, row->loops}));
    SceneKit::playEffect(kVoices[slot(who)]);
}

void DoorScene::turnGorp() {
    SceneKit::playEffect(kVoices[slot(Character::Gorp)]);
    // Stays 1 until the sequence below reaches fn_enableGorp(), so no further tap can cut the turn
    // short.
    gorpBusy_ = 1;
    // Chosen before the pose flips: pose 0 plays forward and becomes 1, and the next tap plays in
    // reverse and returns to 0.
    const Frames list = gorpPose_ == 0 ? Frames::GorpForward : Frames::GorpReverse;
    gorpPose_ = 1 - gorpPose_;
    engine::Sprite* gorp = figure(Figure::Gorp);
    gorp->stopAllActions();
    gorp->runAction(
        engine::Sequence::create({engine::Animate::create({frames(list), kFrameDelay, 1}),
                                  SceneKit::call([this] { fn_enableGorp(); })}));
}

void DoorScene::turnMorvo() {
    SceneKit::playEffect(kVoices[slot(Character::Morvo)]);
    morvoBusy_ = 1;
    engine::Sprite* first = figure(Figure::MorvoFirst);
    engine::Sprite* second = figure(Figure::MorvoSecond);
    if (morvoForm_ == 0) {
        // The form changes at the start of the animation, not at its end; the busy flag covers the
        // time between.
        morvoForm_ = 1;
        second->setVisible(false);
        second->stopAllActions();
        first->stopAllActions();
        first->runAction(engine::Sequence::create(
            {engine::Animate::create({frames(Frames::MorvoFirstForward), kFrameDelay, 1}),
             SceneKit::call([this] { fn_transform(); })}));
        return;
    }
    morvoForm_ = 0;
    // The second form's loop never ends by itself, so it is stopped here before the first form
    // returns.
    second->stopAllActions();
    second->setVisible(false);
    first->setVisible(true);
    // The first form has no action left to stop, as fn_transform() cleared them when it hid the
    // sprite.
    first->runAction(engine::Sequence::create(
        {engine::Animate::create({frames(Frames::MorvoFirstReverse), kFrameDelay, 1}),
         SceneKit::call([this] { fn_enableMorvo(); })}));
}

void DoorScene::launchFizzo() {
    SceneKit::playEffect(kVoices[slot(Character::Fizzo)]);
    // Raised here and not in fn_fizzoFly(), so calling that step directly does not mark fizzo as
    // busy.
    fizzoBusy_ = 1;
    fn_fizzoFly();
}

// --- the steps at the ends of the animations ----------------------------------------------------

void DoorScene::fn_enableGorp() {
    gorpBusy_ = 0;
}

void DoorScene::fn_enableMorvo() {
    morvoBusy_ = 0;
}

// Last step of the first form's forward animation: swaps the sprites and starts the loop. The loop
// does not count as busy, so a tap can turn morvo back at any point in it.
void DoorScene::fn_transform() {
    morvoBusy_ = 0;
    engine::Sprite* first = figure(Figure::MorvoFirst);
    first->stopAllActions();
    first->setVisible(false);
    engine::Sprite* second = figure(Figure::MorvoSecond);
    second->setVisible(true);
    second->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create({frames(Frames::MorvoSecond), kFrameDelay, 1})})));
}

// The floating fizzo keeps bobbing while hidden, so it comes back mid-bob.
void DoorScene::fn_fizzoFly() {
    figure(Figure::FizzoFloating)->setVisible(false);
    engine::Sprite* flying = figure(Figure::FizzoFlying);
    flying->setVisible(true);
    // The flight lasts 28 x 0.06 = 1.68 seconds, then fn_fizzoFloat() swaps the sprites back and
    // frees fizzo.
    flying->runAction(
        engine::Sequence::create({engine::Animate::create({frames(Frames::Fizzo), kFrameDelay, 1}),
                                  SceneKit::call([this] { fn_fizzoFloat(); })}));
}

void DoorScene::fn_fizzoFloat() {
    figure(Figure::FizzoFlying)->setVisible(false);
    figure(Figure::FizzoFloating)->setVisible(true);
    fizzoBusy_ = 0;
}

}  // namespace gloomberry
