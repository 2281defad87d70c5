// What the two parents' pages do alike: close and the back key back to the
// main menu through white, the privacy link, the rate counter that every
// opening advances, and buttons that sit on screen at both display sizes.
#include <functional>
#include <string>
#include <vector>

#include "engine/Store.h"
#include "kit/StoredKeys.h"
#include "parents/FocusAreasScene.h"
#include "parents/MoreAppsScene.h"
#include "parents/ParentsPage.h"
#include "tests/parents/ParentsFixture.h"

namespace gloomberry::testing {
namespace {

struct Page {
    const char* name;
    std::function<engine::Ptr<engine::Scene>()> create;
    const char* link;  // the page's own corner button
};

const Page kPages[] = {
    {"FocusAreasScene", FocusAreasScene::createScene, "more"},
    {"MoreAppsScene", MoreAppsScene::createScene, "info"},
};

class ParentsPagesTest : public ParentsFixture {};

TEST_F(ParentsPagesTest, CloseAndTheBackKeyBothFadeToTheMainMenuThroughWhite) {
    for (const Page& page : kPages) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(page.name) + (byKey ? " back key" : " close"));
            launch();
            show(page.create());
            clearTrace();
            // The page's own nodes: once the fade starts, names resolve in the incoming menu.
            std::vector<engine::Node*> corners;
            for (const char* corner : {"close", "privacy", page.link})
                corners.push_back(node(corner));
            if (byKey)
                key(engine::KeyCode::kBack);
            else
                tapNode("close");
            EXPECT_EQ(count("Key with keycode 6 pressed"), byKey ? 1 : 0);
            for (engine::Node* corner : corners) {
                ASSERT_NE(corner, nullptr);
                EXPECT_FALSE(corner->isVisible()) << corner->getName() << " still shows";
            }
            EXPECT_EQ(count(R"("op":"play","file":"audio/button.mp3")"), 1);
            EXPECT_NE(lastSceneChange().find(R"("duration":1.0,"color":[255,255,255])"),
                      std::string::npos)
                << lastSceneChange();
            EXPECT_LT(indexOf("audio/button.mp3"), indexOf(Fields{{"kind", "scene"}}));
            runFor(1.1);
            EXPECT_TRUE(atMainMenu()) << runningClass();
        }
    }
}

TEST_F(ParentsPagesTest, OtherKeysAreOnlyLogged) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        launch();
        show(page.create());
        clearTrace();
        key(31);
        runFor(1.1);
        EXPECT_EQ(count("Key with keycode 31 pressed"), 1);
        EXPECT_EQ(runningClass(), page.name);
        EXPECT_TRUE(traceOf("scene").empty());
    }
}

TEST_F(ParentsPagesTest, PrivacyOpensTheConfiguredPolicyAndThePageStays) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        launch();
        show(page.create());
        clearTrace();
        tapNode("privacy");
        ASSERT_EQ(traceOf("url").size(), 1u);
        ASSERT_FALSE(app().links().privacy().empty());
        EXPECT_NE(traceOf("url")[0].find("\"url\":\"" + app().links().privacy() + "\""),
                  std::string::npos);
        EXPECT_EQ(count(R"("op":"play","file":"audio/button.mp3")"), 1);
        runFor(1.1);
        EXPECT_EQ(runningClass(), page.name);
        EXPECT_NE(node("privacy"), nullptr);
    }
}

TEST_F(ParentsPagesTest, EveryOpeningOfEitherPageAdvancesTheRateCounterOneToThree) {
    launch();
    const int expected[] = {1, 2, 3, 1, 2};
    for (int i = 0; i < 5; ++i) {
        show(kPages[i % 2].create());
        EXPECT_EQ(store().getInteger(StoredKeys::kRateCounter), expected[i]) << "opening " << i + 1;
    }
}

struct RateCase {
    int counterBefore;
    int answer;
    bool due;
};

TEST_F(ParentsPagesTest, ARateRequestIsDueAtThreeUnlessTheAnswerWasNowOrNever) {
    const RateCase cases[] = {{2, 0, true},  {2, 2, true},  {2, 1, false},
                              {2, 3, false}, {1, 0, false}, {3, 0, false}};
    launch();
    for (const char* answerKey : {StoredKeys::kRateUs, StoredKeys::kMoreSectionRateUs}) {
        for (const RateCase& c : cases) {
            SCOPED_TRACE(std::string(answerKey) + " counter " + std::to_string(c.counterBefore) +
                         " answer " + std::to_string(c.answer));
            store().setInteger(StoredKeys::kRateCounter, c.counterBefore);
            store().setInteger(StoredKeys::kRateUs, 0);
            store().setInteger(StoredKeys::kMoreSectionRateUs, 0);
            store().setInteger(answerKey, c.answer);
            EXPECT_EQ(ParentsPage::checkRateSystem(answerKey), c.due);
        }
    }
    // Each page reads its own answer: "never" on one page leaves the other's due.
    store().setInteger(StoredKeys::kMoreSectionRateUs, 3);
    store().setInteger(StoredKeys::kRateCounter, 2);
    EXPECT_TRUE(ParentsPage::checkRateSystem(StoredKeys::kRateUs));
}

// Every button of the page lies wholly on screen and none covers another, on
// the frames whose design size shows the whole layout. (On 2048 x 1152 the
// 1024 x 768 no-border design shows only 576 points of height, and the ring
// of the focus areas, placed on the 768-point background, is taller than that.)
TEST_F(ParentsPagesTest, ButtonsSitOnScreenApart) {
    const std::vector<std::string> focus = {"privacy", "more",   "close",  "area_1", "area_2",
                                            "area_3",  "area_4", "area_5", "area_6"};
    const std::vector<std::string> catalogue = {"privacy",      "info",     "close",
                                                "googlePlay_1", "amazon_1", "googlePlay_2"};
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1536}}) {
        for (const Page& page : kPages) {
            SCOPED_TRACE(std::string(page.name) + " at " +
                         std::to_string(static_cast<int>(frameSize.width)));
            launch(frameSize);
            show(page.create());
            const engine::Size visible = director().getVisibleSize();
            const engine::Rect screen{director().getVisibleOrigin(), visible};
            const auto& names = std::string(page.name) == "FocusAreasScene" ? focus : catalogue;
            std::vector<engine::Rect> boxes;
            for (const auto& name : names) {
                ASSERT_NE(node(name), nullptr) << name;
                const engine::Rect b = node(name)->getWorldBoundingBox();
                EXPECT_TRUE(screen.containsPoint(b.origin) &&
                            screen.containsPoint({b.maxX(), b.maxY()}))
                    << name << " leaves the screen";
                for (size_t i = 0; i < boxes.size(); ++i)
                    EXPECT_FALSE(boxes[i].intersects(b)) << name << " covers " << names[i];
                boxes.push_back(b);
            }
        }
    }
}

}  // namespace
}  // namespace gloomberry::testing
