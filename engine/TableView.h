// A vertically scrolling list of equal cells, clipped to its view rectangle.
// A data source says how many cells there are, how big one is and builds the
// cell for an index; the table asks for a cell only when its row comes into
// view and releases it when the row leaves. The finger drags the list; on
// release it glides on and slows down, and past either end it gives a little
// and springs back. A drag that begins on a button inside a cell becomes a
// scroll (and the button is not pressed) once the finger has moved more than
// kDragThreshold points; a plain tap that ends on a cell tells the delegate.
//
// Ownership: the table owns its cells (through an inner container node); the
// data source and the delegate are not owned and must outlive the table (in
// practice the screen layer that holds the table is both). The table never
// calls them from its destructor.
//
//     auto table = TableView::create(this, {W, H - 200});
//     table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
//     table->setPosition(x, 100);
//     table->setDelegate(this);
//     addChild(table, 9);
//     table->reloadData();
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Node.h"

namespace engine {

class TableView;

// One row of a table: a node anchored at its lower-left corner that the data
// source fills; the table places it and records its index.
class TableViewCell : public Node {
public:
    TableViewCell();
    static Ptr<TableViewCell> create() { return std::make_shared<TableViewCell>(); }

    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }

private:
    int idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell (the rows are all this high).
    virtual Size cellSizeForTable(TableView* table) = 0;
    // A cell for the row idx (0 is the first); the table places and owns it.
    virtual Ptr<TableViewCell> tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch that did not scroll the list ended on the cell.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public Node {
public:
    // Only vertical lists are built; the enum names the choice at the call site.
    enum class Direction { Vertical };
    // TopDown: row 0 at the top of the view; BottomUp: row 0 at the bottom.
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Movement (design points) after which a touch scrolls instead of pressing.
    static constexpr float kDragThreshold = 10;

    TableView();
    ~TableView() override;
    // source must not be null. Call reloadData() once the table is set up.
    static Ptr<TableView> create(TableViewDataSource* source, Size viewSize);

    void setDirection(Direction d) { direction_ = d; }
    void setVerticalFillOrder(VerticalFillOrder order) { fillOrder_ = order; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    // The view rectangle (the node's content size); its lower-left corner is the position.
    Size getViewSize() const { return getContentSize(); }

    // Asks the data source again: drops every cell, shows the start of the
    // list (the top row for TopDown, the bottom row for BottomUp) and builds
    // the cells in view.
    void reloadData();

    // The y of the cell container in the view: minContentOffset() shows the
    // top of the list, maxContentOffset() (0, or the top-down rest when the
    // list is shorter than the view) its bottom.
    float getContentOffset() const { return offset_; }
    // Moves the list at once (clamped to the ends) and stops any glide.
    void setContentOffset(float y);
    float minContentOffset() const;
    float maxContentOffset() const;
    // True while the finger drags the list or it glides or springs back.
    bool isScrolling() const;

    // The live cell of row idx, or nullptr when that row is out of view.
    TableViewCell* cellAtIndex(int idx) const;
    // The rows that have a live cell, in increasing order.
    std::vector<int> liveRows() const;

    std::optional<Rect> clipRectInWorld() const override { return getWorldBoundingBox(); }

protected:
    void describeContent(JsonObject& out) const override;

private:
    struct Sample {
        double t;
        float y;
    };

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);
    void step(float dt);

    float contentHeight() const;
    float rowY(int idx) const;
    // The list's offset for a finger offset beyond an end: it gives half as
    // much, and at most a quarter of the view.
    float rubberBand(float raw) const;
    float unrubberBand(float shown) const;
    float releaseVelocity(double now) const;
    void moveTo(float y);
    void layoutCells();
    TableViewCell* cellUnder(Vec2 world) const;

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    bool touchEnabled_ = true;

    Node* container_ = nullptr;
    std::map<int, TableViewCell*> cells_;
    int count_ = 0;
    Size cellSize_;
    float offset_ = 0;

    std::shared_ptr<TouchListener> listener_;
    bool tracking_ = false;
    bool dragging_ = false;
    bool haltedGlide_ = false;
    Vec2 touchStart_;
    float lastTouchY_ = 0;
    float rawOffset_ = 0;
    std::vector<Sample> samples_;
    float velocity_ = 0;
};

}  // namespace engine
