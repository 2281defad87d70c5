// The highlight ring of keys and one switch, on plain nodes: which nodes are
// targets and in what order, Tab and the arrows, Enter as a touch through
// the dispatcher, the backdrop that hides what lies below it, and switch
// scanning's pace and its taps from any key or touch.
#include <string>
#include <vector>

#include "engine/KeyPlay.h"
#include "engine/Menu.h"
#include "engine/SceneDump.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::KeyPlay;
using engine::Vec2;

class KeyPlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePicture("b.png", 100, 50);
        writePicture("corner.png", 16, 16);
        writePicture("edge.png", 16, 4);
        director().keyPlay().setRingPictures("corner.png", "edge.png");
        auto m = engine::Menu::create();
        m->setPosition(0, 0);
        menu_ = layer()->add(std::move(m), 1);
    }

    engine::MenuItemImage* button(const std::string& name, Vec2 at) {
        auto item = engine::MenuItemImage::create(
            "b.png", "b.png", [this, name](engine::Node*) { fired_ += name + " "; });
        item->setName(name);
        item->setPosition(at);
        return menu_->addItem(std::move(item));
    }
    engine::Node* marked(const std::string& name, Vec2 at) {
        auto n = engine::Node::create();
        n->setName(name);
        n->setContentSize({60, 60});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        n->setKeyTarget(true);
        return layer()->add(std::move(n), 2);
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (engine::Node* n : KeyPlay::targets(*scene())) names.push_back(n->getName());
        return names;
    }
    std::string ring() {
        engine::Node* n = director().keyPlay().highlighted();
        return n && director().keyPlay().isShown() ? n->getName() : "";
    }
    void key(int code) {
        director().keyDown(code);
        director().keyUp(code);
    }

    engine::Menu* menu_ = nullptr;
    std::string fired_;
};

TEST_F(KeyPlayTest, TargetsAreTheEnabledButtonsAndMarkedNodesInReadingOrder) {
    button("bottom_right", {700, 100});
    button("top_right", {600, 540});
    marked("top_left", {100, 530});  // within a row's band of top_right
    button("middle", {400, 300});
    button("off", {200, 300})->setEnabled(false);
    button("hidden", {300, 300})->setVisible(false);
    button("left_out", {500, 300})->setKeyTarget(false);
    button("clear", {250, 100})->setOpacity(0);
    marked("clear_area", {100, 100})->setOpacity(0);  // a touch area drawn clear
    marked("off_screen", {900, 300});
    EXPECT_EQ(order(), (std::vector<std::string>{"top_left", "top_right", "middle", "clear_area",
                                                 "bottom_right"}));
    menu_->setEnabled(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"top_left", "clear_area"}));
}

TEST_F(KeyPlayTest, TabAndTheArrowsWalkTheOrderBothWaysAndRoundAgain) {
    button("a", {100, 500});
    button("b", {400, 500});
    button("c", {700, 500});
    EXPECT_EQ(ring(), "") << "no ring before a key";
    key(KeyPlay::kTab);
    EXPECT_EQ(ring(), "a") << "the first Tab shows the ring on the first target";
    key(KeyPlay::kTab);
    key(KeyPlay::kRight);
    EXPECT_EQ(ring(), "c");
    key(KeyPlay::kDown);
    EXPECT_EQ(ring(), "a") << "round again";
    key(KeyPlay::kUp);
    EXPECT_EQ(ring(), "c");
    director().keyDown(KeyPlay::kLeftShift);
    key(KeyPlay::kTab);
    director().keyUp(KeyPlay::kLeftShift);
    EXPECT_EQ(ring(), "b") << "Shift+Tab goes back";
    key(KeyPlay::kLeft);
    EXPECT_EQ(ring(), "a");
    EXPECT_EQ(fired_, "") << "moving taps nothing";

    frames(1);
    const std::string dump = engine::dumpScene(director());
    EXPECT_NE(dump.find("\"name\":\"highlight_ring\",\"target\":\"a\""), std::string::npos);
    // A finger's touch hides the ring; the next key shows it where it was.
    tapAt({10, 10});
    EXPECT_EQ(ring(), "");
    key(KeyPlay::kTab);
    EXPECT_EQ(ring(), "a");
}

TEST_F(KeyPlayTest, EnterIsATouchAtTheTargetsCentreThatLiftsWithTheKey) {
    marked("piece", {300, 200});
    std::vector<std::string> heard;
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch* t) {
        heard.push_back("down " + std::to_string(int(t->location.x)) + "," +
                        std::to_string(int(t->location.y)));
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch* t) { heard.push_back("up"); };
    director().eventDispatcher().addListener(listener, layer());

    key(KeyPlay::kTab);
    director().keyDown(KeyPlay::kEnter);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 300,200"}));
    director().keyDown(KeyPlay::kSpace);  // a second key while the first is held adds nothing
    director().keyUp(KeyPlay::kSpace);
    director().keyUp(KeyPlay::kEnter);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 300,200", "up"}));

    button("go", {600, 500});
    key(KeyPlay::kTab);
    EXPECT_EQ(ring(), "go");
    key(KeyPlay::kSpace);
    EXPECT_EQ(fired_, "go ") << "a menu item fires on the lift, as for a finger";
}

TEST_F(KeyPlayTest, AButtonOverTheWholeScreenHidesEverythingBelowIt) {
    button("under", {100, 500});
    auto cover = engine::Menu::create();
    cover->setPosition(0, 0);
    engine::Menu* top = layer()->add(std::move(cover), 5);
    auto dim = engine::MenuItemImage::create("b.png", "b.png", [](engine::Node*) {});
    dim->setPosition(400, 300);
    dim->setScale(9, 13);
    top->addItem(std::move(dim));
    auto key = engine::MenuItemImage::create("b.png", "b.png", [](engine::Node*) {});
    key->setName("over");
    key->setPosition(400, 300);
    top->addItem(std::move(key));
    EXPECT_EQ(order(), (std::vector<std::string>{"over"}));
}

TEST_F(KeyPlayTest, ScanningStepsAtItsPaceAndAnyKeyOrTouchTapsTheHighlightedTarget) {
    button("a", {100, 500});
    button("b", {400, 500});
    director().settings().scanning = true;
    director().settings().scanPaceMs = 1000;
    frames(1);
    EXPECT_EQ(ring(), "a");
    EXPECT_NEAR(director().nextWakeIn(), 1.0, 0.05) << "a host sleeping waits for the step";
    frames(59);
    EXPECT_EQ(ring(), "a");
    frames(2);
    EXPECT_EQ(ring(), "b");

    // Any key taps, and the ring holds still while it is down.
    director().keyDown(1004);  // "A"
    frames(120);
    EXPECT_EQ(ring(), "b");
    director().keyUp(1004);
    EXPECT_EQ(fired_, "b ");
    // A touch anywhere taps the highlighted target, not what is under the finger.
    tapAt({100, 500});
    EXPECT_EQ(fired_, "b b ");
    frames(62);
    EXPECT_EQ(ring(), "a") << "the pace starts again after a tap";

    // The back key stays the back key: the scene hears it, the ring does not tap.
    int back = 0;
    auto keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [&](int code) { back += code == engine::KeyCode::kBack; };
    director().eventDispatcher().addListener(keys, layer());
    key(engine::KeyCode::kBack);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(fired_, "b b ");
}

}  // namespace
}  // namespace enginetest
