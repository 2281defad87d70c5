#include "engine/TableView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Json.h"

namespace engine {
namespace {

// The glide loses speed at this rate per second (v * e^(-rate * t)): a flick
// of 1500 points a second runs on for about 500 points.
constexpr float kFriction = 3.0f;
// Slower than this a glide stops.
constexpr float kStopSpeed = 10.0f;
// Past an end the glide brakes hard and the list springs back at these rates.
constexpr float kOverscrollBrake = 20.0f;
constexpr float kSpring = 10.0f;
// How much a finger beyond an end moves the list, and the most it can pull it.
constexpr float kRubber = 0.5f;
constexpr float kMaxOverscrollShare = 0.25f;
// The finger's speed at release is taken over this last stretch of its path.
constexpr double kVelocityWindow = 0.1;
constexpr float kMaxSpeed = 6000.0f;
// A touch that lands while the list glides faster than this only stops it.
constexpr float kHaltSpeed = 50.0f;

// The touch surface is drawn above every cell so that the table hears a
// touch before the menus inside its cells.
constexpr int kTouchSurfaceZ = std::numeric_limits<int>::max();

}  // namespace

TableViewCell::TableViewCell() {
    setAnchorPoint({0, 0});
}

TableView::TableView() {
    setAnchorPoint({0, 0});
}

TableView::~TableView() = default;

Ptr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    assert(source && "TableView::create needs a data source");
    auto table = std::make_shared<TableView>();
    table->source_ = source;
    table->setContentSize(viewSize);

    auto container = Node::create();
    container->setAnchorPoint({0, 0});
    table->container_ = table->addChild(container, 0);
    Node* surface = table->addChild(Node::create(), kTouchSurfaceZ);

    // Not swallowing: the menus of the cells hear the touch after the table.
    auto l = TouchListener::create();
    TableView* t = table.get();
    l->onTouchBegan = [t](Touch* touch) { return t->onTouchBegan(touch); };
    l->onTouchMoved = [t](Touch* touch) { t->onTouchMoved(touch); };
    l->onTouchEnded = [t](Touch* touch) { t->onTouchEnded(touch, false); };
    l->onTouchCancelled = [t](Touch* touch) { t->onTouchEnded(touch, true); };
    table->listener_ = l;
    if (Director* d = Director::getInstance()) d->eventDispatcher().addListener(l, surface);

    table->schedule([t](float dt) { t->step(dt); }, 0, "TableView::step");
    return table;
}

// --- data ------------------------------------------------------------------

void TableView::reloadData() {
    for (auto& [idx, cell] : cells_) cell->removeFromParent();
    cells_.clear();
    count_ = std::max(0, source_->numberOfCellsInTableView(this));
    cellSize_ = source_->cellSizeForTable(this);
    container_->setContentSize({cellSize_.width, contentHeight()});
    velocity_ = 0;
    moveTo(fillOrder_ == VerticalFillOrder::TopDown ? minContentOffset() : maxContentOffset());
}

float TableView::contentHeight() const {
    return static_cast<float>(count_) * cellSize_.height;
}

float TableView::minContentOffset() const {
    const float rest = getViewSize().height - contentHeight();
    if (rest >= 0) return fillOrder_ == VerticalFillOrder::TopDown ? rest : 0;
    return rest;
}

float TableView::maxContentOffset() const {
    const float rest = getViewSize().height - contentHeight();
    return rest >= 0 && fillOrder_ == VerticalFillOrder::TopDown ? rest : 0;
}

float TableView::rowY(int idx) const {
    const int row = fillOrder_ == VerticalFillOrder::TopDown ? count_ - 1 - idx : idx;
    return static_cast<float>(row) * cellSize_.height;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = cells_.find(idx);
    return it == cells_.end() ? nullptr : it->second;
}

std::vector<int> TableView::liveRows() const {
    std::vector<int> rows;
    for (const auto& [idx, cell] : cells_) rows.push_back(idx);
    return rows;
}

void TableView::setContentOffset(float y) {
    velocity_ = 0;
    moveTo(std::clamp(y, minContentOffset(), maxContentOffset()));
}

bool TableView::isScrolling() const {
    return dragging_ || velocity_ != 0 || offset_ < minContentOffset() ||
           offset_ > maxContentOffset();
}

void TableView::moveTo(float y) {
    offset_ = y;
    container_->setPosition(0, offset_);
    layoutCells();
}

void TableView::layoutCells() {
    const float viewH = getViewSize().height;
    // A row is in view when some of it lies strictly inside the view.
    auto inView = [&](int idx) {
        const float bottom = offset_ + rowY(idx);
        return bottom < viewH && bottom + cellSize_.height > 0;
    };
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (inView(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        it = cells_.erase(it);
    }
    if (cellSize_.height <= 0) return;
    for (int idx = 0; idx < count_; ++idx) {
        if (!inView(idx) || cells_.count(idx)) continue;
        Ptr<TableViewCell> cell = source_->tableCellAtIndex(this, idx);
        if (!cell) continue;
        cell->setIdx(idx);
        cell->setAnchorPoint({0, 0});
        cell->setContentSize(cellSize_);
        cell->setPosition(0, rowY(idx));
        cells_[idx] = container_->add(std::move(cell));
    }
}

TableViewCell* TableView::cellUnder(Vec2 world) const {
    for (const auto& [idx, cell] : cells_)
        if (cell->getWorldBoundingBox().containsPoint(world)) return cell;
    return nullptr;
}

// --- the finger --------------------------------------------------------------

bool TableView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !isVisibleInTree() ||
        !getWorldBoundingBox().containsPoint(touch->getLocation()))
        return false;
    tracking_ = true;
    dragging_ = false;
    haltedGlide_ = std::abs(velocity_) > kHaltSpeed;
    velocity_ = 0;
    touchStart_ = touch->getLocation();
    samples_.clear();
    samples_.push_back({Director::getInstance()->totalTime(), touchStart_.y});
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    const Vec2 at = touch->getLocation();
    if (!dragging_) {
        const Vec2 d = at - touchStart_;
        if (std::hypot(d.x, d.y) <= kDragThreshold) return;
        dragging_ = true;
        lastTouchY_ = touchStart_.y;
        rawOffset_ = unrubberBand(offset_);
        // From here on the drag is the list's: the cell's button lets go.
        Director::getInstance()->eventDispatcher().cancelOtherClaims(listener_.get());
    }
    rawOffset_ += at.y - lastTouchY_;
    lastTouchY_ = at.y;
    const double now = Director::getInstance()->totalTime();
    samples_.push_back({now, at.y});
    std::erase_if(samples_, [&](const Sample& s) { return now - s.t > kVelocityWindow; });
    moveTo(rubberBand(rawOffset_));
}

void TableView::onTouchEnded(Touch* touch, bool cancelled) {
    if (!tracking_) return;
    // The release point counts as the last move (a host may send none before it).
    if (dragging_ && !cancelled) onTouchMoved(touch);
    const bool dragged = dragging_;
    tracking_ = dragging_ = false;
    if (dragged) {
        const bool past = offset_ < minContentOffset() || offset_ > maxContentOffset();
        velocity_ = past || cancelled ? 0 : releaseVelocity(Director::getInstance()->totalTime());
        return;
    }
    if (haltedGlide_) {
        // The touch only stopped the glide: the button under it is not pressed.
        Director::getInstance()->eventDispatcher().cancelOtherClaims(listener_.get());
        return;
    }
    if (cancelled || !delegate_) return;
    if (TableViewCell* cell = cellUnder(touch->getLocation()))
        delegate_->tableCellTouched(this, cell);
}

float TableView::releaseVelocity(double now) const {
    // A finger that rested before lifting throws nothing.
    if (samples_.size() < 2 || now - samples_.back().t > kVelocityWindow) return 0;
    const double span = samples_.back().t - samples_.front().t;
    if (span <= 0) return 0;
    const float v = static_cast<float>((samples_.back().y - samples_.front().y) / span);
    return std::clamp(v, -kMaxSpeed, kMaxSpeed);
}

float TableView::rubberBand(float raw) const {
    const float lo = minContentOffset(), hi = maxContentOffset();
    const float most = kMaxOverscrollShare * getViewSize().height;
    if (raw > hi) return hi + std::min((raw - hi) * kRubber, most);
    if (raw < lo) return lo - std::min((lo - raw) * kRubber, most);
    return raw;
}

float TableView::unrubberBand(float shown) const {
    const float lo = minContentOffset(), hi = maxContentOffset();
    if (shown > hi) return hi + (shown - hi) / kRubber;
    if (shown < lo) return lo - (lo - shown) / kRubber;
    return shown;
}

// --- glide and spring-back -------------------------------------------------------

void TableView::step(float dt) {
    if (tracking_ || dt <= 0) return;
    const float lo = minContentOffset(), hi = maxContentOffset();
    float y = offset_;
    if (y < lo || y > hi) {
        velocity_ *= std::exp(-kOverscrollBrake * dt);
        y += velocity_ * dt;
        const float end = std::clamp(y, lo, hi);
        y = end + (y - end) * std::exp(-kSpring * dt);
        if (std::abs(y - end) < 0.5f) {
            y = end;
            velocity_ = 0;
        }
    } else if (velocity_ != 0) {
        y += velocity_ * dt;
        velocity_ *= std::exp(-kFriction * dt);
        if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        // Gliding past an end: it may give as far as a pull would, no further.
        y = std::clamp(y, rubberBand(lo - 1e9f), rubberBand(hi + 1e9f));
    } else {
        return;
    }
    moveTo(y);
}

void TableView::describeContent(JsonObject& out) const {
    out.add("offset", offset_);
}

}  // namespace engine
