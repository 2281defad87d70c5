#include "games/Game01Scene.h"

#include <algorithm>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

// --- the lattice ------------------------------------------------------------------------------

enum class Dir { H, V };

// A segment of the lattice: H(r, c) joins corners (r, c-1) and (r, c);
// V(r, k) joins corners (r, k) and (r+1, k). A row of 0 marks "none".
struct Seg {
    Dir dir = Dir::H;
    int row = 0;
    int index = 0;  // c (1-3) of H, k (0-3) of V
};

constexpr Seg H(int r, int c) {
    return {Dir::H, r, c};
}
constexpr Seg V(int r, int k) {
    return {Dir::V, r, k};
}

constexpr int kRows = 4;
constexpr int kPerRow = 7;  // three horizontal, four vertical

// 1 to 24 in the lattice's order: H(r,1..3), then V(r,0..3), row by row.
constexpr int orderOf(Seg s) {
    return (s.row - 1) * kPerRow + (s.dir == Dir::H ? s.index : 3 + s.index + 1);
}

// Orders for the code of the scene, whose own H is the visible height.
constexpr int hOrder(int r, int c) {
    return orderOf(H(r, c));
}
constexpr int vOrder(int r, int k) {
    return orderOf(V(r, k));
}

// The segments in the order in which they are made, flagged and tested.
constexpr std::array<Seg, Game01Scene::kSegments> makeLattice() {
    std::array<Seg, Game01Scene::kSegments> out{};
    size_t i = 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= 3; ++c) out[i++] = H(r, c);
        if (r == kRows) break;
        for (int k = 0; k <= 3; ++k) out[i++] = V(r, k);
    }
    return out;
}
constexpr auto kLattice = makeLattice();
static_assert(orderOf(kLattice[23]) == 24 && orderOf(V(3, 3)) == 21);

// The head does not pass these where the gate's box covers the finger: they
// overlap the gate's two places.
constexpr int kGateGuarded[] = {orderOf(H(3, 3)), orderOf(H(4, 2))};

// --- the six mazes ------------------------------------------------------------------------------

enum class End { Left, Right };  // the left end of H(r, c) is corner (r, c-1), the right (r, c)
struct WolfPlace {
    End end;
    Seg seg;
};
constexpr WolfPlace L(Seg s) {
    return {End::Left, s};
}
constexpr WolfPlace R(Seg s) {
    return {End::Right, s};
}

// Where the gate stands; it decides the exit segment (the only way in to
// the exit corner, since the other one is hidden).
enum class Gate {
    AtCorner42,  // at the left end of H(4,3); exit segment H(4,3)
    OnV33,       // near the top of V(3,3); exit segment V(3,3)
};
constexpr Seg exitSegment(Gate g) {
    return g == Gate::AtCorner42 ? H(4, 3) : V(3, 3);
}

struct Layout {
    int level;
    int variant;
    std::array<Seg, 11> hidden;  // unused entries have row 0
    std::array<WolfPlace, Game01Scene::kWolfHeads> wolves;
    Gate gate;
};

constexpr Layout kLayouts[] = {
    {1,
     1,
     {H(1, 1), V(1, 3), H(2, 1), H(2, 2), V(2, 3), H(3, 1), H(3, 2), H(3, 3), V(3, 3), H(4, 2)},
     {R(H(1, 2)), L(H(2, 1)), R(H(2, 2)), R(H(3, 1)), L(H(4, 1))},
     Gate::AtCorner42},
    {1,
     2,
     {H(1, 1), H(1, 3), V(1, 1), V(2, 0), V(2, 1), V(2, 2), V(3, 1), V(3, 2), V(3, 3)},
     {R(H(2, 1)), R(H(2, 3)), R(H(1, 2)), L(H(4, 1)), R(H(3, 2))},
     Gate::AtCorner42},
    {2,
     1,
     {H(1, 3), V(1, 0), V(1, 1), V(1, 3), H(2, 1), V(2, 1), V(2, 2), V(3, 0), V(3, 2), V(3, 3),
      H(4, 1)},
     {R(H(1, 1)), R(H(2, 2)), R(H(3, 1)), R(H(3, 3)), R(H(4, 1))},
     Gate::AtCorner42},
    {2,
     2,
     {H(1, 1), V(1, 3), H(2, 1), H(2, 2), H(2, 3), V(2, 3), H(3, 2), V(3, 0), H(4, 2), H(4, 3)},
     {R(H(1, 1)), R(H(4, 1)), R(H(2, 2)), L(H(3, 1)), R(H(1, 3))},
     Gate::OnV33},
    {3,
     1,
     {H(1, 1), H(1, 2), V(1, 1), V(1, 3), H(2, 3), V(2, 0), V(2, 2), V(2, 3), H(3, 2), V(3, 0),
      H(4, 3)},
     {L(H(2, 1)), R(H(3, 1)), R(H(2, 2)), L(H(4, 1)), R(H(4, 2))},
     Gate::OnV33},
    {3,
     2,
     {H(1, 2), H(1, 3), V(1, 0), H(2, 2), V(2, 1), H(3, 2), H(3, 3), H(4, 1), H(4, 3)},
     {R(H(2, 1)), R(H(2, 3)), L(H(3, 1)), R(H(3, 2)), R(H(4, 1))},
     Gate::OnV33},
};

const Layout& layoutOf(int level, int variant) {
    for (const Layout& l : kLayouts)
        if (l.level == level && l.variant == variant) return l;
    return kLayouts[0];
}

// --- pictures, sounds and factors ----------------------------------------------------------------

constexpr const char* kBackground = "game_1/1_bg.png";
constexpr const char* kPathH = "game_1/1_path_h.png";
constexpr const char* kPathV = "game_1/1_path_v.png";
constexpr const char* kGatePicture = "game_1/1_gate.png";
constexpr const char* kRufoHead = "game_1/1_head_rufo.png";
constexpr const char* kWolfHead = "game_1/1_head_wolf.png";
constexpr const char* kWolfFrame = "1_wolf_23.png";
constexpr const char* kRufoFrame = "1_rufo_1.png";
constexpr const char* kTagSound = "audio/1_tag.mp3";

constexpr float kLatticeLeft = 0.25f;   // H(1,1) left of the centre, in background widths
constexpr float kLatticeTop = 0.216f;   // and above it, in background heights
constexpr float kGateRaise = 0.1f;      // the gate above H(4,3), in gate heights
constexpr float kGateBelowTop = 0.27f;  // on V(3,3): below its top, in gate widths
constexpr float kWolfBeside = 0.6f;     // the wolf right of the gate, in its frame widths
constexpr float kWolfRaise = 0.45f;     // and its centre up from the gate's foot, in frame heights
constexpr int kExitOpacity = 10;
constexpr const char* kWalkKey = "walk";
constexpr int kTrailParticles = 100;
constexpr int kTrailZ = 4;
constexpr float kFade = 0.5f;
constexpr float kRewardRufoA = 0.082f, kRewardRufoB = 0.004f;
constexpr float kRewardWolfA = -0.048f, kRewardWolfB = 0.06f;

std::string segmentName(Seg s) {
    char name[16];
    std::snprintf(name, sizeof name, "%s_%d_%d", s.dir == Dir::H ? "h" : "v", s.row, s.index);
    return name;
}

}  // namespace

engine::Ptr<engine::Scene> Game01Scene::createScene() {
    return engine::Scene::createFor<Game01Scene>();
}

// --- set-up (the frame runs the entry steps around these) ----------------------------------------

void Game01Scene::buildContent() {
    SceneKit::loadSheets({{"game_1/1_rufo.plist", "game_1/1_rufo.png"},
                          {"game_1/1_wolf_ss1.plist", "game_1/1_wolf_ss1.png"},
                          {"game_1/1_wolf_ss2.plist", "game_1/1_wolf_ss2.png"}});
    const engine::SpriteFrameCache& frames = engine::Director::getInstance()->frameCache();
    frameListA = frames.sequence("1_rufo_%d.png", 1, 15);
    frameListB = frames.sequence("1_wolf_%d.png", 23, 1);
    buildMaze();
    buildPieces();
    startLevel();
    applyLayout();
    buildJunctions();
    keepMazeOnScreen();
}

// The corners where corridors meet, clear nodes that keys and a switch tap:
// rufo walks there as for a finger's tap. A corner no open corridor reaches is hidden.
void Game01Scene::buildJunctions() {
    const engine::Size h = segment(hOrder(1, 1))->getContentSize();
    auto open = [this](int order) { return order > 0 && segment(order)->isVisible(); };
    for (int r = 1; r <= 4; ++r)
        for (int k = 0; k <= 3; ++k) {
            const engine::Sprite* along = segment(hOrder(r, std::max(1, k)));
            const float end = (k == 0 ? -1.0f : 1.0f) * (h.width / 2 - h.height / 2);
            engine::Node* corner = SceneKit::addKeyArea(
                *this, SceneKit::nameOf("corner_%d", r) + "_" + std::to_string(k),
                {h.height, h.height}, {along->getPositionX() + end, along->getPositionY()}, 2);
            corner->setVisible(
                open(k > 0 ? hOrder(r, k) : 0) || open(k < 3 ? hOrder(r, k + 1) : 0) ||
                open(r > 1 ? vOrder(r - 1, k) : 0) || open(r < 4 ? vOrder(r, k) : 0));
            junctions_[static_cast<size_t>((r - 1) * 4 + k)] = corner;
        }
}

// On a short screen the whole maze (its lattice and everything on it) moves
// by one step until it is wholly on screen; the wolf beside it goes along.
void Game01Scene::keepMazeOnScreen() {
    SceneKit::keepGroupOnScreen(mazeNodes(), {W, H}, {wolf_});
}

// A screen short enough to move the maze up brings its top-left corner, where
// rufo's head starts, under the back button: the maze then moves right, clear
// of it, where the screen has room.
void Game01Scene::buildAfterBackButton() {
    SceneKit::keepGroupRightOf(mazeNodes(), backButton()->getWorldBoundingBox(), {W, H}, {wolf_});
}

std::vector<engine::Node*> Game01Scene::mazeNodes() const {
    std::vector<engine::Node*> maze(segments_.begin(), segments_.end());
    maze.insert(maze.end(), wolfHeads_.begin(), wolfHeads_.end());
    maze.insert(maze.end(), {rufoHead_, gate_, exitMarker_});
    maze.insert(maze.end(), junctions_.begin(), junctions_.end());
    return maze;
}

void Game01Scene::buildMaze() {
    auto bg = engine::Sprite::create(kBackground);
    bg->setName("bg");
    bg->setPosition(W / 2, H / 2);
    background_ = add(std::move(bg), 1);
    setBackdrop(background_);

    for (const Seg& s : kLattice) {
        auto sprite = engine::Sprite::create(s.dir == Dir::H ? kPathH : kPathV);
        sprite->setName(segmentName(s));
        segments_[static_cast<size_t>(orderOf(s) - 1)] = add(std::move(sprite), 2);
    }
    const engine::Rect box = background_->getBoundingBox();
    const engine::Size hSize = segment(hOrder(1, 1))->getContentSize();
    const engine::Size vSize = segment(vOrder(1, 0))->getContentSize();
    const float pw = hSize.width, ph = hSize.height, vw = vSize.width, vh = vSize.height;

    // Each segment is placed from one made before it in the lattice's order.
    for (const Seg& s : kLattice) {
        engine::Sprite* node = segment(orderOf(s));
        const int r = s.row;
        if (s.dir == Dir::H && r == 1 && s.index == 1) {
            node->setPosition(W / 2 - box.size.width * kLatticeLeft,
                              H / 2 + box.size.height * kLatticeTop);
        } else if (s.dir == Dir::H && s.index == 1) {
            node->setPosition(segment(hOrder(1, 1))->getPositionX(),
                              segment(vOrder(r - 1, 0))->getPositionY() - vh / 2 + vw / 2);
        } else if (s.dir == Dir::H) {
            // Neighbouring segments of a row overlap by ph.
            node->setPosition(segment(hOrder(r, s.index - 1))->getPositionX() + pw - ph,
                              segment(hOrder(r, 1))->getPositionY());
        } else {
            const float x = s.index < 3
                                ? segment(hOrder(r, s.index + 1))->getPositionX() - pw / 2 + ph / 2
                                : segment(hOrder(r, 3))->getPositionX() + pw / 2 - ph / 2;
            node->setPosition(x, segment(hOrder(r, 1))->getPositionY() - pw / 2 + ph);
        }
    }
}

void Game01Scene::buildPieces() {
    const engine::Sprite* h11 = segment(hOrder(1, 1));
    const engine::Size hSize = h11->getContentSize();

    auto gate = engine::Sprite::create(kGatePicture);
    gate->setName("gate");
    const engine::Size g = gate->getContentSize();
    gate->setPosition(segment(vOrder(3, 3))->getPositionX(),
                      segment(hOrder(4, 3))->getPositionY() + g.height * kGateRaise);
    gate_ = add(std::move(gate), 3);

    auto exitMarker = engine::Sprite::create(kGatePicture);
    exitMarker->setName("exit");
    exitMarker->setPosition(gate_->getPosition());
    exitMarker->setOpacity(kExitOpacity);
    exitMarker_ = add(std::move(exitMarker), 3);

    auto head = engine::Sprite::create(kRufoHead);
    head->setName("rufo_head");
    head->setPosition(h11->getPositionX() - hSize.width / 2 + hSize.height / 2,
                      h11->getPositionY());
    rufoHead_ = add(std::move(head), 5);

    auto wolf = engine::Sprite::createWithFrameName(kWolfFrame);
    wolf->setName("wolf");
    const engine::Size f = wolf->getContentSize();
    wolf->setPosition(segment(hOrder(2, 3))->getPositionX() + g.width / 2 + f.width * kWolfBeside,
                      gate_->getPositionY() - g.height / 2 + f.height * kWolfRaise);
    wolf->setScaleX(-1);
    wolf_ = add(std::move(wolf), 2);

    for (int n = 1; n <= kWolfHeads; ++n) {
        auto w = engine::Sprite::create(kWolfHead);
        w->setName(SceneKit::nameOf("wolf_head_%d", n));
        wolfHeads_[static_cast<size_t>(n - 1)] = add(std::move(w), 4);
    }
}

void Game01Scene::startLevel() {
    countVisitLevel();
    wolfHeadFlags_.fill(1);
    segmentFlags_.fill(1);
    tagCount_ = 0;
    variant_ = SceneKit::drawMasked(2);
}

void Game01Scene::applyLayout() {
    const Layout& layout = layoutOf(std::clamp(level(), 1, 3), variant_);
    for (const Seg& s : layout.hidden) {
        if (s.row == 0) break;
        segment(orderOf(s))->setVisible(false);
        segmentFlags_[static_cast<size_t>(orderOf(s) - 1)] = 0;
    }
    segmentFlags_[static_cast<size_t>(orderOf(exitSegment(layout.gate)) - 1)] = 0;

    const float hw = segment(hOrder(2, 1))->getContentSize().width;
    for (size_t n = 0; n < wolfHeads_.size(); ++n) {
        engine::Sprite* w = wolfHeads_[n];
        const engine::Size size = w->getContentSize();
        const float dx = static_cast<float>(static_cast<int>(size.width * 0.5f));
        const float dy = static_cast<float>(static_cast<int>(size.height * 0.1f));
        const WolfPlace& place = layout.wolves[n];
        const engine::Sprite* s = segment(orderOf(place.seg));
        const float x = place.end == End::Right ? s->getPositionX() + hw / 2 - dx
                                                : s->getPositionX() - hw / 2 + dx;
        w->setPosition(x, s->getPositionY() + dy);
    }

    const float gw = gate_->getContentSize().width;
    if (layout.gate == Gate::AtCorner42) {
        gate_->setPositionX(segment(hOrder(4, 3))->getPositionX() - hw / 2 + gw / 2);
    } else {
        const engine::Sprite* v33 = segment(vOrder(3, 3));
        gate_->setPositionY(v33->getPositionY() + v33->getContentSize().height / 2 -
                            gw * kGateBelowTop);
    }
}

// --- touches -------------------------------------------------------------------------------------

bool Game01Scene::onTouchDown(const engine::Touch& touch) {
    unschedule(kWalkKey);  // a new touch stops a walk a tap started
    touchDownAt_ = touch.getLocation();
    touchStrayed_ = false;
    starTrail_.start(*this, touch.getLocation(), kTrailParticles, kTrailZ);
    return true;
}

void Game01Scene::onTouchMove(const engine::Touch& touch) {
    const engine::Vec2 p = touch.getLocation();
    if (p.distance(touchDownAt_) > kTapSlop) touchStrayed_ = true;
    if (!rufoHead_->getBoundingBox().containsPoint(p)) return;
    tagWolfAt(p);
    followOnSegments(p);
}

// One tag per move at most, the lower-numbered wolf head first.
void Game01Scene::tagWolfAt(engine::Vec2 p) {
    for (size_t n = 0; n < wolfHeads_.size(); ++n) {
        if (wolfHeadFlags_[n] != 1 || !wolfHeads_[n]->getBoundingBox().containsPoint(p)) continue;
        wolfHeadFlags_[n] = 0;
        tagCount_ += 1;
        wolfHeads_[n]->runAction(engine::FadeOut::create(kFade));
        fn_checkCounter();
        return;
    }
}

// The head follows only over segments that carry it. The gate keeps its box
// after it has faded, so the two segments it overlaps never carry the head
// through it; the exit segment is the way past it.
void Game01Scene::followOnSegments(engine::Vec2 p) {
    if (!onOpenPath(p)) return;
    rufoHead_->setPosition(p);
    starTrail_.follow(p);
}

bool Game01Scene::onOpenPath(engine::Vec2 p) const {
    const bool onGate = gate_->getBoundingBox().containsPoint(p);
    for (const Seg& s : kLattice) {
        const int order = orderOf(s);
        if (segmentFlags_[static_cast<size_t>(order - 1)] != 1) continue;
        if (!segment(order)->getBoundingBox().containsPoint(p)) continue;
        if (onGate && std::find(std::begin(kGateGuarded), std::end(kGateGuarded), order) !=
                          std::end(kGateGuarded))
            continue;
        return true;
    }
    return false;
}

void Game01Scene::onTouchUp(const engine::Touch& touch) {
    starTrail_.stop();
    const engine::Vec2 at = touch.getLocation();
    const bool tapped = !touchStrayed_ && at.distance(touchDownAt_) <= kTapSlop;
    if (tapped && !rufoHead_->getBoundingBox().containsPoint(at) && onOpenPath(at)) {
        walkTowards(at);
        return;
    }
    winIfOnTheExit();
}

void Game01Scene::winIfOnTheExit() {
    if (!rufoHead_->getBoundingBox().intersects(exitMarker_->getBoundingBox())) return;
    removeTouchListener();
    fadeOutBackButton(kFade);
    fn_stars();
}

// --- playing by taps ----------------------------------------------------------------------------

void Game01Scene::walkTowards(engine::Vec2 target) {
    walkTarget_ = target;
    starTrail_.start(*this, rufoHead_->getPosition(), kTrailParticles, kTrailZ);
    schedule([this](float dt) { walkStep(dt); }, 0, kWalkKey);
}

// Each frame the head takes the longest step towards the target that keeps
// it on the path: straight at it, else along one axis (the corridors run
// across and down). The step is made as a drag's move at that point, so it
// tags what it passes. Where no step gets closer, the walk ends as a lift would.
void Game01Scene::walkStep(float dt) {
    const engine::Vec2 from = rufoHead_->getPosition();
    const engine::Vec2 d = walkTarget_ - from;
    const float left = d.length();
    const float reach = kWalkSpeed * dt;
    if (left < 0.5f) return endWalk();
    const float sx = d.x > 0 ? 1.0f : -1.0f;
    const float sy = d.y > 0 ? 1.0f : -1.0f;
    const engine::Vec2 steps[] = {
        from + d * (std::min(reach, left) / left),
        from + engine::Vec2{sx * std::min(reach, std::abs(d.x)), 0},
        from + engine::Vec2{0, sy * std::min(reach, std::abs(d.y))},
    };
    for (const engine::Vec2 p : steps) {
        if (p.distance(from) < 0.01f || !onOpenPath(p)) continue;
        engine::Touch move;
        move.previousLocation = from;
        move.location = p;
        move.startLocation = from;
        onTouchMove(move);
        starTrail_.follow(p);
        return;
    }
    endWalk();
}

void Game01Scene::endWalk() {
    unschedule(kWalkKey);
    starTrail_.stop();
    winIfOnTheExit();
}

void Game01Scene::fn_checkCounter() {
    SceneKit::playEffect(kTagSound);
    if (tagCount_ != kWolfHeads) return;
    gate_->runAction(engine::FadeOut::create(kFade));
    const Layout& layout = layoutOf(std::clamp(level(), 1, 3), variant_);
    segmentFlags_[static_cast<size_t>(orderOf(exitSegment(layout.gate)) - 1)] = 1;
}

// --- the reward ----------------------------------------------------------------------------------

void Game01Scene::rewardPrelude() {
    rufoHead_->runAction(engine::FadeOut::create(kFade));
    wolf_->runAction(engine::FadeOut::create(kFade));
}

RewardCast Game01Scene::buildRewardCast() {
    auto rufo = engine::Sprite::createWithFrameName(kRufoFrame);
    rufo->setName("reward_rufo");
    rewardRufo_ = addRewardSprite(std::move(rufo), kRewardRufoA, kRewardRufoB, 11);
    auto wolf = engine::Sprite::createWithFrameName(kWolfFrame);
    wolf->setName("reward_wolf");
    rewardWolf_ = addRewardSprite(std::move(wolf), kRewardWolfA, kRewardWolfB, 11);
    RewardCast cast;
    cast.main = rewardRufo_;
    cast.second = rewardWolf_;
    return cast;
}

}  // namespace gloomberry
