// The scrolling table view: which rows have cells, how the finger, the glide
// and the ends move the list, who gets a touch that begins on a cell's
// button, and the clip of its drawing and of its buttons.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Menu.h"
#include "engine/TableView.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Ptr;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

constexpr engine::Size kCell{200, 100};
constexpr engine::Size kView{300, 250};
constexpr Vec2 kViewAt{100, 100};

// Cells of kCell, each with one button covering it; counts what happens.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    engine::Size cellSizeForTable(TableView*) override { return kCell; }
    int numberOfCellsInTableView(TableView*) override { return count; }
    Ptr<TableViewCell> tableCellAtIndex(TableView*, int idx) override {
        requests.push_back(idx);
        auto cell = TableViewCell::create();
        auto item = engine::MenuItemImage::create(
            "cell.png", "cell.png", [this, idx](engine::Node*) { pressed.push_back(idx); });
        item->setPosition(kCell.width / 2, kCell.height / 2);
        cell->addChild(engine::Menu::create({item}), 1);
        made.push_back(cell);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }

    int count = 10;
    std::vector<int> requests, pressed, touched;
    std::vector<std::weak_ptr<TableViewCell>> made;
};

class TableViewTest : public EngineTest {
protected:
    TableView* makeTable(
        int count, TableView::VerticalFillOrder order = TableView::VerticalFillOrder::TopDown) {
        writePicture("cell.png", static_cast<int>(kCell.width), static_cast<int>(kCell.height));
        rows_.count = count;
        auto table = TableView::create(&rows_, kView);
        table->setDirection(TableView::Direction::Vertical);
        table->setVerticalFillOrder(order);
        table->setDelegate(&rows_);
        table->setPosition(kViewAt);
        TableView* t = layer()->add(table, 9);
        t->reloadData();
        return t;
    }

    // View-local point (x, y) in design coordinates.
    static Vec2 at(float x, float y) { return kViewAt + Vec2{x, y}; }

    // Down, one move a frame along the line for the frames given, up at the end.
    void drag(Vec2 from, Vec2 to, int frameCount, int restFrames = 0) {
        touchBegan(from);
        for (int i = 1; i <= frameCount; ++i) {
            frames(1);
            touchMoved(from +
                       (to - from) * (static_cast<float>(i) / static_cast<float>(frameCount)));
        }
        frames(restFrames);
        touchEnded(to);
    }

    float rowTop(TableView* t, int idx) {
        return t->cellAtIndex(idx)->getWorldBoundingBox().maxY();
    }

    Rows rows_;
};

TEST_F(TableViewTest, TopDownListStartsWithRowZeroAtTheTopAndBuildsOnlyRowsInView) {
    TableView* t = makeTable(10);
    EXPECT_EQ(t->liveRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows_.requests, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(rowTop(t, 0), kViewAt.y + kView.height);
    EXPECT_FLOAT_EQ(t->getContentOffset(), t->minContentOffset());
    EXPECT_FLOAT_EQ(t->minContentOffset(), kView.height - 10 * kCell.height);
}

TEST_F(TableViewTest, ScrollingBuildsArrivingRowsAndReleasesLeavingOnes) {
    TableView* t = makeTable(10);
    std::weak_ptr<TableViewCell> first = rows_.made.front();
    t->setContentOffset(t->minContentOffset() + 300);
    EXPECT_EQ(t->liveRows(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(first.expired()) << "a row that left the view keeps its cell";
    EXPECT_EQ(rows_.requests, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    t->setContentOffset(1e6f);  // clamped to the end
    EXPECT_FLOAT_EQ(t->getContentOffset(), 0);
    EXPECT_EQ(t->liveRows(), (std::vector<int>{7, 8, 9}));
    EXPECT_FLOAT_EQ(t->cellAtIndex(9)->getWorldBoundingBox().minY(), kViewAt.y);

    t->setContentOffset(-1e6f);  // back to the top: fresh cells, no reuse
    EXPECT_EQ(t->liveRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rows_.requests.size(), 12u);
}

struct FillCase {
    TableView::VerticalFillOrder order;
    int count;
    float offset;     // at reload
    bool scrollable;  // min < max
};

TEST_F(TableViewTest, FillOrderAndShortListsPlaceTheRows) {
    using Order = TableView::VerticalFillOrder;
    const FillCase cases[] = {
        {Order::BottomUp, 10, 0, true},  // row 0 at the bottom
        {Order::TopDown, 2, 50, false},  // short list hangs from the top
        {Order::BottomUp, 2, 0, false},  // short list stands on the bottom
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.count);
        layer()->removeAllChildren();
        rows_ = Rows();
        TableView* t = makeTable(c.count, c.order);
        EXPECT_FLOAT_EQ(t->getContentOffset(), c.offset);
        EXPECT_EQ(t->minContentOffset() < t->maxContentOffset(), c.scrollable);
        if (c.order == Order::BottomUp) {
            EXPECT_FLOAT_EQ(t->cellAtIndex(0)->getWorldBoundingBox().minY(), kViewAt.y);
        } else {
            EXPECT_FLOAT_EQ(rowTop(t, 0), kViewAt.y + kView.height);
        }
    }
}

TEST_F(TableViewTest, SlowDragFollowsTheFingerAndARestedFingerThrowsNothing) {
    TableView* t = makeTable(10);
    const float start = t->getContentOffset();
    drag(at(250, 50), at(250, 200), 60, 12);
    EXPECT_FLOAT_EQ(t->getContentOffset(), start + 150);
    frames(30);
    EXPECT_FLOAT_EQ(t->getContentOffset(), start + 150);
    EXPECT_FALSE(t->isScrolling());
    EXPECT_TRUE(rows_.pressed.empty());
    EXPECT_TRUE(rows_.touched.empty());
}

TEST_F(TableViewTest, FlickGlidesOnSlowsDownAndStops) {
    TableView* t = makeTable(30);
    const float start = t->getContentOffset();
    drag(at(250, 50), at(250, 150), 6);  // 100 points in 0.1 s
    const float released = t->getContentOffset();
    frames(10);
    const float afterTen = t->getContentOffset();
    EXPECT_GT(afterTen, released + 50) << "no glide after a flick";
    frames(10);
    EXPECT_LT(t->getContentOffset() - afterTen, afterTen - released)
        << "the glide does not slow down";
    frames(300);
    EXPECT_FALSE(t->isScrolling());
    EXPECT_GT(t->getContentOffset(), start + 300);
    EXPECT_LE(t->getContentOffset(), t->maxContentOffset());
}

TEST_F(TableViewTest, PullPastAnEndGivesLessThanTheFingerAndSpringsBack) {
    TableView* t = makeTable(10);
    const float top = t->minContentOffset();
    touchBegan(at(250, 200));
    for (int i = 1; i <= 20; ++i) {
        frames(1);
        touchMoved(at(250, 200 - 5.0f * i));  // 100 points down, past the top
    }
    EXPECT_FLOAT_EQ(t->getContentOffset(), top - 50);
    touchMoved(at(250, -400));  // far beyond: the list gives a quarter of the view at most
    EXPECT_FLOAT_EQ(t->getContentOffset(), top - kView.height / 4);
    frames(6);
    touchEnded(at(250, -400));
    frames(60);
    EXPECT_FLOAT_EQ(t->getContentOffset(), top);
    EXPECT_FALSE(t->isScrolling());

    // A flick towards the far end stops at that end, after giving a little.
    t->setContentOffset(t->maxContentOffset() - 50);
    drag(at(250, 20), at(250, 220), 6);
    float furthest = t->getContentOffset();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        furthest = std::max(furthest, t->getContentOffset());
    }
    EXPECT_GT(furthest, t->maxContentOffset());
    EXPECT_LE(furthest, t->maxContentOffset() + kView.height / 4);
    EXPECT_FLOAT_EQ(t->getContentOffset(), t->maxContentOffset());
}

TEST_F(TableViewTest, ADragThatBeginsOnAButtonScrollsInsteadOfPressingIt) {
    TableView* t = makeTable(10);
    const float start = t->getContentOffset();
    auto* item = dynamic_cast<engine::MenuItemImage*>(
        t->cellAtIndex(1)->getChildren()[0]->getChildren()[0].get());
    ASSERT_NE(item, nullptr);

    touchBegan(at(100, 100));
    frames(1);
    touchMoved(at(104, 106));  // a wobble within the threshold: still the button's
    EXPECT_TRUE(item->isSelected());
    EXPECT_FLOAT_EQ(t->getContentOffset(), start);
    frames(1);
    touchMoved(at(104, 130));
    EXPECT_FALSE(item->isSelected());
    EXPECT_FLOAT_EQ(t->getContentOffset(), start + 30);
    frames(1);
    touchEnded(at(100, 100));  // back over the button: it is no longer its touch
    EXPECT_TRUE(rows_.pressed.empty());
    EXPECT_TRUE(rows_.touched.empty());
    frames(120);

    // A tap with a wobble presses the button and tells the delegate.
    const int row = t->liveRows()[1];
    const Vec2 centre = t->cellAtIndex(row)->getWorldBoundingBox().center();
    touchBegan(centre);
    frames(1);
    touchMoved(centre + Vec2{3, -4});
    touchEnded(centre + Vec2{3, -4});
    EXPECT_EQ(rows_.pressed, (std::vector<int>{row}));
    EXPECT_EQ(rows_.touched, (std::vector<int>{row}));
}

TEST_F(TableViewTest, ButtonsAreOnlyHitInsideTheView) {
    TableView* t = makeTable(10);
    // Row 2 spans view y -50 to 50: half of its button lies below the view.
    ASSERT_NE(t->cellAtIndex(2), nullptr);
    tapAt(at(100, -25));
    EXPECT_TRUE(rows_.pressed.empty());
    tapAt(at(100, 25));
    EXPECT_EQ(rows_.pressed, (std::vector<int>{2}));
}

TEST_F(TableViewTest, ATouchDuringAGlideOnlyStopsIt) {
    TableView* t = makeTable(30);
    drag(at(250, 50), at(250, 200), 6);
    frames(5);
    ASSERT_TRUE(t->isScrolling());
    const Vec2 onButton = t->cellAtIndex(t->liveRows()[1])->getWorldBoundingBox().center();
    touchBegan(onButton);
    const float stoppedAt = t->getContentOffset();
    frames(5);
    EXPECT_FLOAT_EQ(t->getContentOffset(), stoppedAt);
    touchEnded(onButton);
    EXPECT_TRUE(rows_.pressed.empty());
    EXPECT_TRUE(rows_.touched.empty());
    EXPECT_FALSE(t->isScrolling());
}

TEST_F(TableViewTest, TouchesOutsideTheViewOrWithTouchOffDoNotScroll) {
    TableView* t = makeTable(10);
    const float start = t->getContentOffset();
    drag(at(-50, 50), at(-50, 200), 30);  // left of the view
    EXPECT_FLOAT_EQ(t->getContentOffset(), start);
    t->setTouchEnabled(false);
    drag(at(250, 50), at(250, 200), 30);
    EXPECT_FLOAT_EQ(t->getContentOffset(), start);
}

// Records the clip rectangles the renderer is given, in order.
class ClipRecorder : public enginetest::NullRenderer {
public:
    void beginFrame(engine::Color4B) override {
        clips.clear();
        quadsInClip = quadsOutside = 0;
    }
    void drawQuad(const engine::Quad&) override { (current ? quadsInClip : quadsOutside)++; }
    void setClip(const std::optional<engine::RectI>& rect) override {
        clips.push_back(rect);
        current = rect;
    }

    std::vector<std::optional<engine::RectI>> clips;
    std::optional<engine::RectI> current;
    int quadsInClip = 0, quadsOutside = 0;
};

class TableViewDrawingTest : public TableViewTest {
protected:
    void configure(engine::Platform& platform) override { platform.renderer = &renderer_; }
    ClipRecorder renderer_;
};

TEST_F(TableViewDrawingTest, CellsAreDrawnClippedToTheViewRectangle) {
    makeTable(10);
    director().drawFrame();
    // Screen pixels, y down: the view's top edge is at 600 - 350.
    ASSERT_EQ(renderer_.clips.size(), 2u);
    EXPECT_EQ(renderer_.clips[0], (engine::RectI{100, 250, 300, 250}));
    EXPECT_EQ(renderer_.clips[1], std::nullopt);
    EXPECT_EQ(renderer_.quadsInClip, 3);
    EXPECT_EQ(renderer_.quadsOutside, 0);
}

}  // namespace
}  // namespace enginetest
