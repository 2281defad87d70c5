// The catalogue: the ten entries of the scrolling list, their store buttons
// and what a tap on each sends and opens, and the way a drag over a button
// scrolls instead.
#include <string>
#include <vector>

#include "engine/MenuItemImage.h"
#include "parents/MoreAppsScene.h"
#include "tests/parents/ParentsFixture.h"

namespace gloomberry::testing {
namespace {

// Checks the catalogue against a table of the buttons each entry carries, by scrolling the list,
// tapping buttons and reading the pages, events and sounds left in the trace. Node names count
// entries from 1, while list rows and button tags count from 0. A row that scrolls away loses its
// cell, so tests going through the list bring an entry into view before looking up its buttons,
// and clear the trace after scrolling so that it holds the tap alone.
struct Buttons {
    int entry;
    bool googlePlay, amazon, comingSoon;
};

// Every entry with an Amazon button has a Google Play one too. The left-of check relies on this,
// as it reads both boxes without a null test.
constexpr Buttons kButtons[] = {
    {1, true, true, false},  {2, true, false, false}, {3, true, false, false},
    {4, false, false, true}, {5, true, true, false},  {6, true, true, false},
    {7, false, false, true}, {8, true, true, false},  {9, true, true, false},
    {10, true, true, false},
};

class MoreAppsSceneTest : public ParentsFixture {
protected:
    void open(engine::Size frameSize = {1280, 720}) {
        launch(frameSize);
        show(MoreAppsScene::createScene());
        clearTrace();
    }

    // Gives null for a kind the entry lacks, which the tests read as absence. The entry must be in
    // view first, or a missing cell would look the same.
    engine::Node* button(const std::string& kind, int n) {
        return node(kind + "_" + std::to_string(n));
    }
};

TEST_F(MoreAppsSceneTest, TenEntriesFromTheTopCentredBetweenTheBandsAndEntryTenLast) {
    open();
    engine::TableView* list = table();
    ASSERT_NE(list, nullptr);
    const engine::Size visible = director().getVisibleSize();
    // The close button's height is also the height of the bands above and below the list.
    const float band = node("close")->getBoundingBox().size.height;
    const engine::Rect view = list->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(view.minY(), band);
    EXPECT_FLOAT_EQ(view.maxY(), visible.height - band);

    ASSERT_NE(node("cell_1"), nullptr);
    const engine::Rect first = node("cell_1")->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(first.maxY(), view.maxY()) << "entry 1 starts at the top";
    EXPECT_NEAR(node("entry_1")->getWorldBoundingBox().midX(), visible.width / 2, 0.01)
        << "entries stand centred";
    EXPECT_EQ(list->liveRows().front(), 0);

    // Flick upwards until the list stops at its end.
    for (int i = 0; i < 10 && list->getContentOffset() < list->maxContentOffset(); ++i) {
        // Each flick runs from 40 points above the view's bottom to 40 below its top, and the
        // three seconds let the list come to rest before its offset is read. Ten flicks at most,
        // so a list that never reaches its end fails below instead of looping forever.
        drag({view.minX() + 40, view.minY() + 40}, {view.minX() + 40, view.maxY() - 40}, 0.15);
        runFor(3);
    }
    EXPECT_FLOAT_EQ(list->getContentOffset(), list->maxContentOffset());
    ASSERT_NE(node("cell_10"), nullptr);
    EXPECT_FLOAT_EQ(node("cell_10")->getWorldBoundingBox().minY(), view.minY())
        << "entry 10 ends the list";
    EXPECT_EQ(list->liveRows().back(), 9);
    EXPECT_EQ(node("cell_1"), nullptr) << "entry 1 scrolled away but kept its cell";
    // anyNode() is used because node() would also miss a cell that exists but is hidden.
    EXPECT_EQ(anyNode("cell_11"), nullptr);
    // None of the flicks may have counted as a tap on a store button.
    EXPECT_TRUE(traceOf("url").empty());
    EXPECT_TRUE(traceOf("event").empty());
}

TEST_F(MoreAppsSceneTest, EachEntryShowsItsStoreButtonsAmazonLeftOfGooglePlay) {
    open();
    for (const Buttons& b : kButtons) {
        SCOPED_TRACE("entry " + std::to_string(b.entry));
        bringIntoView(b.entry);
        EXPECT_EQ(button("googlePlay", b.entry) != nullptr, b.googlePlay);
        EXPECT_EQ(button("amazon", b.entry) != nullptr, b.amazon);
        EXPECT_EQ(button("comingSoon", b.entry) != nullptr, b.comingSoon);
        const engine::Rect picture =
            node("entry_" + std::to_string(b.entry))->getWorldBoundingBox();
        for (const char* kind : {"googlePlay", "amazon", "comingSoon"}) {
            engine::Node* item = button(kind, b.entry);
            if (!item) continue;
            // The tag is the row number: entry 5 has tag 4.
            EXPECT_EQ(item->getTag(), b.entry - 1);
            const engine::Rect box = item->getWorldBoundingBox();
            // Two opposite corners are enough: both boxes are upright, so a picture that holds
            // these two holds the whole button.
            EXPECT_TRUE(picture.containsPoint({box.minX(), box.minY()}) &&
                        picture.containsPoint({box.maxX(), box.maxY()}))
                << kind << " sticks out of its entry's picture";
        }
        if (b.amazon) {
            const engine::Rect amazon = button("amazon", b.entry)->getWorldBoundingBox();
            const engine::Rect play = button("googlePlay", b.entry)->getWorldBoundingBox();
            EXPECT_LT(amazon.maxX(), play.minX()) << "Amazon must stand left of Google Play";
            EXPECT_FLOAT_EQ(amazon.midY(), play.midY());
        }
    }
}

TEST_F(MoreAppsSceneTest, AmazonOfEntryFiveReportsItsTitleAndOpensItsPageSilently) {
    open();
    bringIntoView(5);
    clearTrace();
    tapNode("amazon_5");
    ASSERT_EQ(traceOf("event").size(), 1u);
    EXPECT_NE(
        traceOf("event")[0].find(
            R"("category":"MORE APPS","action":"store button tap","label":"OWL NIGHTS","value":0)"),
        std::string::npos)
        << traceOf("event")[0];
    ASSERT_EQ(traceOf("url").size(), 1u);
    EXPECT_NE(traceOf("url")[0].find(app().links().entry(5)->amazon), std::string::npos);
    EXPECT_NE(traceOf("url")[0].find("amazon"), std::string::npos);
    EXPECT_GE(indexOf(Fields{{"text", "Owl Nights"}}), 0) << "the title goes to the log";
    // The title must be logged before the event is sent. The check above for an index of at least
    // 0 is needed too, since a negative index for a missing title would pass this comparison.
    EXPECT_LT(indexOf(Fields{{"text", "Owl Nights"}}), indexOf(Fields{{"kind", "event"}}));
    EXPECT_TRUE(traceOf("effect").empty()) << "store buttons play no sound";
    // Longer than the page's one-second fades, so a scene change wrongly started by the tap would
    // show by now.
    runFor(1.5);
    EXPECT_EQ(runningClass(), "MoreAppsScene");
}

TEST_F(MoreAppsSceneTest, EveryStoreButtonOpensItsOwnConfiguredPageAndComingSoonNothing) {
    open();
    std::vector<std::string> opened;
    for (const Buttons& b : kButtons) {
        SCOPED_TRACE("entry " + std::to_string(b.entry));
        bringIntoView(b.entry);
        for (const char* kind : {"googlePlay", "amazon", "comingSoon"}) {
            if (!button(kind, b.entry)) continue;
            // Cleared for each button, so the sizes below are 1 or 0 however many buttons came
            // before.
            clearTrace();
            tapNode(std::string(kind) + "_" + std::to_string(b.entry));
            const bool store = std::string(kind) != "comingSoon";
            EXPECT_EQ(traceOf("url").size(), store ? 1u : 0u) << kind;
            EXPECT_EQ(traceOf("event").size(), store ? 1u : 0u) << kind;
            EXPECT_TRUE(traceOf("effect").empty());
            // A failed EXPECT does not stop the test, so the list is checked again before its
            // first element is read.
            if (store && !traceOf("url").empty()) opened.push_back(traceOf("url")[0]);
        }
    }
    // The table holds eight Google Play and six Amazon buttons, 14 in all. The count also keeps
    // the pair check below from passing on an empty or short list.
    EXPECT_EQ(opened.size(), 14u);
    // Compares each pair once, 14 * 13 / 2 = 91 comparisons, so a page address used for two
    // buttons is caught wherever they stand.
    for (size_t i = 0; i < opened.size(); ++i)
        for (size_t j = i + 1; j < opened.size(); ++j)
            EXPECT_NE(opened[i], opened[j]) << "two buttons, one page";
    // Entry 9 is this app's own listing.
    EXPECT_NE(app().links().entry(9)->googlePlay.find("gloomberry"), std::string::npos);
}

TEST_F(MoreAppsSceneTest, ADragThatBeginsOnAStoreButtonScrollsAndOpensNothing) {
    open();
    const float before = table()->getContentOffset();
    const engine::Vec2 from = centreOf("googlePlay_1");
    // Dragging upwards raises the content offset. The finger travels 150 points and the check asks
    // for more than 100, so the list need not match the finger exactly.
    drag(from, from + engine::Vec2{0, 150}, 0.5);
    runFor(2);
    EXPECT_GT(table()->getContentOffset(), before + 100);
    EXPECT_TRUE(traceOf("url").empty());
    EXPECT_TRUE(traceOf("event").empty());
    auto* item = dynamic_cast<engine::MenuItemImage*>(anyNode("googlePlay_2"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MoreAppsSceneTest, InfoFadesToTheFocusAreasInPurple) {
    open();
    tapNode("info");
    EXPECT_NE(lastSceneChange().find(R"("class":"FocusAreasScene")"), std::string::npos);
    EXPECT_NE(lastSceneChange().find(R"("duration":1.0,"color":[153,102,255])"), std::string::npos)
        << lastSceneChange();
    // The corner button plays the button sound once, unlike the silent store buttons.
    EXPECT_EQ(count("audio/button.mp3"), 1);
    // The new scene is read only after the one-second fade has ended.
    runFor(1.1);
    EXPECT_EQ(runningClass(), "FocusAreasScene");
}

}  // namespace
}  // namespace gloomberry::testing
