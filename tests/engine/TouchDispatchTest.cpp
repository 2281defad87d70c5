// Touches from the host (frame pixels) to listeners, menus and buttons: who
// hears a touch first, who claims and swallows it, and what is deaf.
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Node;
using engine::Ptr;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;

// Tests built on this fixture hang logging listeners on nodes, send touches and then compare the
// whole of heard_. Because the comparison covers the full list, an extra call, a missing call and
// a wrong order all fail in the same way.
class TouchDispatchTest : public EngineTest {
protected:
    // A listener on node that logs "<name>:<phase>" and claims when told.
    std::shared_ptr<TouchListener> listen(Node* node, const std::string& name, bool claim = true,
                                          bool swallow = false) {
        // Callers may drop the returned pointer, since the dispatcher keeps the listener. The
        // callbacks capture this, so they write to the fixture and must not be called after it is
        // gone.
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The returned value is the claim: a listener that answers false is told nothing more
        // about that touch.
        l->onTouchBegan = [this, name, claim](Touch* t) {
            heard_.push_back(name + ":began");
            lastLocation_ = t->getLocation();
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { heard_.push_back(name + ":moved"); };
        // Only began and ended record the place; a move leaves lastLocation_ as it was.
        l->onTouchEnded = [this, name](Touch* t) {
            heard_.push_back(name + ":ended");
            lastLocation_ = t->getLocation();
        };
        director().eventDispatcher().addListener(l, node);
        return l;
    }

    // The parent owns the new node, so the plain pointer is good only while the node stays in the
    // tree.
    Node* addNode(Node* parent, int z) { return parent->addChild(Node::create(), z); }

    std::vector<std::string> heard_;
    Vec2 lastLocation_;
};

// Drawing goes layer, low, child, lateLow, behind, high, and hearing is exactly the reverse. A
// subtree stays together: child has z 0 but is heard before low and after lateLow, because its
// parent's place among the siblings decides first.
TEST_F(TouchDispatchTest, TopmostInDrawingOrderHearsFirst) {
    Node* low = addNode(layer(), 1);
    Node* high = addNode(layer(), 2);
    Node* lateLow = addNode(layer(), 1);  // same z as low, added later: drawn above it
    Node* behind = addNode(high, -1);     // negative z: drawn below its parent
    Node* child = addNode(low, 0);
    // All of them decline, so nothing stops the touch and the log shows the full order. They are
    // added in an order that differs from the expected one and from its reverse, so order of
    // adding alone cannot pass the test.
    listen(layer(), "layer", false);
    listen(low, "low", false);
    listen(behind, "behind", false);
    listen(lateLow, "lateLow", false);
    listen(high, "high", false);
    listen(child, "child", false);
    touchBegan({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"high:began", "behind:began", "lateLow:began",
                                                "child:began", "low:began", "layer:began"}));
}

TEST_F(TouchDispatchTest, ListenersOfOneNodeHearLatestFirst) {
    listen(layer(), "first", false);
    listen(layer(), "second", false);
    touchBegan({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"second:began", "first:began"}));
}

TEST_F(TouchDispatchTest, TouchLocationsArriveInDesignCoordinates) {
    listen(layer(), "layer");
    // Goes straight to the director, because the fixture's own touchBegan takes design
    // coordinates. Here x stays 120 and y is flipped to kViewHeight - 450; below, frame y 0
    // becomes the top edge, kViewHeight.
    director().touchBegan({120, 450});  // frame pixels, y down
    EXPECT_EQ(lastLocation_, Vec2(120, kViewHeight - 450));
    director().touchEnded({30, 0});
    EXPECT_EQ(lastLocation_, Vec2(30, kViewHeight));
}

// One row describes the upper listener's answers. belowHears is false only when topClaims and
// topSwallows are both true; either one alone leaves the touch to the listener below.
struct SwallowCase {
    const char* name;
    bool topClaims;
    bool topSwallows;
    bool belowHears;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SwallowCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SwallowCase& c, std::ostream* os) {
    *os << c.name;
}

class Swallowing : public TouchDispatchTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, OnlyAClaimedSwallowedTouchIsHiddenFromBelow) {
    const SwallowCase& c = GetParam();
    listen(layer(), "below");
    listen(addNode(layer(), 1), "top", c.topClaims, c.topSwallows);
    touchBegan({5, 5});
    touchMoved({6, 6});
    touchEnded({6, 6});
    // The expected log is built in delivery order, top before below in each phase. The top
    // listener hears the beginning in every case, as it must be asked before it can decline.
    // SwallowerDeclines, for example, gives top:began, below:began, below:moved, below:ended.
    std::vector<std::string> expected{"top:began"};
    if (c.belowHears) expected.push_back("below:began");
    if (c.topClaims) expected.push_back("top:moved");
    if (c.belowHears) expected.push_back("below:moved");
    if (c.topClaims) expected.push_back("top:ended");
    if (c.belowHears) expected.push_back("below:ended");
    EXPECT_EQ(heard_, expected);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Swallowing,
                         ::testing::Values(SwallowCase{"ClaimsAndSwallows", true, true, false},
                                           SwallowCase{"ClaimsWithoutSwallowing", true, false,
                                                       true},
                                           SwallowCase{"SwallowerDeclines", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, ListenerThatDeclinesGetsNoMovesOrEnd) {
    listen(layer(), "layer", false);
    touchBegan({5, 5});
    touchMoved({6, 6});
    touchEnded({6, 6});
    EXPECT_EQ(heard_, (std::vector<std::string>{"layer:began"}));
}

TEST_F(TouchDispatchTest, ASecondFingerWhileOneIsHeldIsIgnoredUntilTheFirstLifts) {
    listen(layer(), "layer");
    touchBegan({5, 5});
    // The second argument is the finger's number. Finger 2 makes a whole gesture while the first
    // is down, and none of its three calls may show up in the log or move lastLocation_.
    touchBegan({50, 50}, 2);
    touchMoved({51, 51}, 2);
    touchEnded({51, 51}, 2);
    touchMoved({6, 6});
    touchEnded({7, 7});
    EXPECT_EQ(heard_, (std::vector<std::string>{"layer:began", "layer:moved", "layer:ended"}));
    EXPECT_EQ(lastLocation_, (Vec2{7, 7})) << "the held touch ends where its own finger lifts";

    heard_.clear();
    touchBegan({9, 9}, 2);  // once the first has lifted, any finger starts a touch
    touchEnded({9, 9}, 2);
    EXPECT_EQ(heard_, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

// All three listeners claim without swallowing, so each would follow the touch to its end. The two
// on button hear in reverse order of adding, which puts "cancelled" before "button". Only
// "cancelled" has a cancel handler, hence the single button:cancelled entry.
TEST_F(TouchDispatchTest, OneClaimantCanTakeTheTouchFromTheOthers) {
    Node* list = addNode(layer(), 2);
    Node* button = addNode(layer(), 1);
    auto taker = listen(list, "list");
    listen(button, "button");
    auto other = listen(button, "cancelled");
    other->onTouchCancelled = [this](Touch*) { heard_.push_back("button:cancelled"); };
    // The list hears each move first; on the second it takes the touch over.
    int moves = 0;
    // Replaces the handler that listen() set. The takeover happens while a move is being
    // delivered: the second move reaches the list, the others are cancelled at once and never get
    // that move, and the third move and the end go to the list alone. The captures refer to
    // locals, so touches may come only while this test runs.
    taker->onTouchMoved = [&](Touch*) {
        heard_.push_back("list:moved");
        if (++moves == 2) director().eventDispatcher().cancelOtherClaims(taker.get());
    };
    touchBegan({5, 5});
    touchMoved({5, 10});
    touchMoved({5, 40});
    touchMoved({5, 60});
    touchEnded({5, 60});
    EXPECT_EQ(heard_,
              (std::vector<std::string>{
                  "list:began", "cancelled:began", "button:began", "list:moved", "cancelled:moved",
                  "button:moved", "list:moved", "button:cancelled", "list:moved", "list:ended"}));
}

// Both listeners decline, so a tap leaves one began entry for each that is listening. Pausing is
// per node and does not reach down the tree.
TEST_F(TouchDispatchTest, PausingANodesListenersLeavesItsChildrenListening) {
    Node* child = addNode(layer(), 0);
    listen(layer(), "layer", false);
    listen(child, "child", false);
    director().eventDispatcher().pauseListenersFor(layer());
    tapAt({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"child:began"}));
    heard_.clear();
    director().eventDispatcher().resumeListenersFor(layer());
    tapAt({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"child:began", "layer:began"}));
}

TEST_F(TouchDispatchTest, ListenersOfOtherScenesAndLooseNodesHearNothing) {
    // The locals keep both nodes alive, so the silence comes from their not being in the running
    // scene and not from their having been destroyed.
    auto loose = Node::create();
    listen(loose.get(), "loose");
    auto other = engine::Scene::create();
    listen(other.get(), "other");
    tapAt({5, 5});
    EXPECT_TRUE(heard_.empty());
}

TEST_F(TouchDispatchTest, NothingIsDeliveredDuringAFadeAndAnEarlierTouchIsDropped) {
    listen(layer(), "old");
    touchBegan({5, 5});
    auto nextLayer = engine::Layer::create();
    listen(nextLayer.get(), "new");
    // The fade lasts 0.5 s, 30 frames at 60 a second. The 10 frames before the tap and the 19
    // after it leave one to go, so the checks below sit on either side of its last frame.
    director().replaceScene(engine::Scene::createWith(nextLayer), 0.5f);
    touchMoved({6, 6});
    touchEnded({6, 6});
    frames(10);
    tapAt({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"old:began"}));

    frames(19);
    ASSERT_TRUE(director().isInTransition());
    touchBegan({5, 5});  // began during the fade: dropped, also once the fade is over
    frames(1);
    ASSERT_FALSE(director().isInTransition());
    touchEnded({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"old:began"}));

    // Only a touch that both begins and ends after the fade reaches the new scene.
    tapAt({5, 5});
    EXPECT_EQ(heard_, (std::vector<std::string>{"old:began", "new:began", "new:ended"}));
}

// A key handler returns nothing, so it cannot claim a key and both listeners in the scene get it.
// Only the number of calls is checked, not their order.
TEST_F(TouchDispatchTest, KeysReachEveryKeyboardListenerOfTheRunningSceneOnly) {
    std::vector<std::string> keys;
    auto keyListener = [&](Node* node, const std::string& name) {
        auto l = engine::KeyboardListener::create();
        l->onKeyPressed = [&keys, name](int code) {
            keys.push_back(name + ":" + std::to_string(code));
        };
        director().eventDispatcher().addListener(l, node);
    };
    keyListener(layer(), "a");
    keyListener(addNode(layer(), 5), "b");
    auto loose = Node::create();
    keyListener(loose.get(), "loose");
    director().keyDown(engine::KeyCode::kBack);
    EXPECT_EQ(keys.size(), 2u);
    director().replaceScene(engine::Scene::create(), 0.5f);
    director().keyDown(engine::KeyCode::kBack);
    EXPECT_EQ(keys.size(), 2u) << "a key reached a scene during the fade";
}

// --- menus and buttons --------------------------------------------------------

class MenuTest : public TouchDispatchTest {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to call it. The pictures must exist
        // before an item is created, as the item takes its 100 x 50 size from them.
        TouchDispatchTest::SetUp();
        writePicture("normal.png", 100, 50);
        writePicture("pressed.png", 100, 50);
        writePicture("disabled.png", 100, 50);
    }

    // An item at centre whose handler logs its name.
    Ptr<engine::MenuItemImage> item(const std::string& name, Vec2 centre) {
        // The handler captures the fixture, so items may be activated only while the fixture
        // lives.
        auto i = engine::MenuItemImage::create("normal.png", "pressed.png", "disabled.png",
                                               [this, name](Node*) { activated_.push_back(name); });
        i->setPosition(centre);
        i->setName(name);
        return i;
    }

    std::vector<std::string> activated_;
};

TEST_F(MenuTest, ShowsThePressedPictureWhileTheFingerIsOnTheItem) {
    auto play = item("play", {200, 200});
    layer()->addChild(engine::Menu::create({play}));
    ASSERT_EQ(play->getContentSize(), engine::Size(100, 50));

    EXPECT_EQ(play->currentTexture()->name(), "normal.png");
    // Centred on (200, 200), the item covers x 150 to 250 and y 175 to 225. This point and (240,
    // 220) lie just inside opposite corners, while (400, 400) is well outside.
    touchBegan({160, 180});
    EXPECT_EQ(play->currentTexture()->name(), "pressed.png");
    touchMoved({400, 400});
    EXPECT_EQ(play->currentTexture()->name(), "normal.png") << "the finger left the item";
    touchMoved({240, 220});
    EXPECT_EQ(play->currentTexture()->name(), "pressed.png") << "the finger came back";
    touchEnded({240, 220});
    EXPECT_EQ(play->currentTexture()->name(), "normal.png");
    EXPECT_EQ(activated_, (std::vector<std::string>{"play"}));
}

TEST_F(MenuTest, ReleasedElsewhereDoesNotActivate) {
    layer()->addChild(engine::Menu::create({item("play", {200, 200})}));
    // Through a move away from the item, and straight to a release elsewhere
    // (a host may send no move before the release).
    touchBegan({200, 200});
    touchMoved({500, 500});
    touchEnded({500, 500});
    touchBegan({200, 200});
    touchEnded({500, 500});
    EXPECT_TRUE(activated_.empty());
    // A plain tap still works, so the two abandoned touches left nothing behind in the menu.
    tapAt({200, 200});
    EXPECT_EQ(activated_, (std::vector<std::string>{"play"}));
}

// hits is true only when the item is enabled and visible and its menu is enabled; each other row
// switches off exactly one of the three.
struct ItemState {
    const char* name;
    bool enabled;
    bool visible;
    bool menuEnabled;
    bool hits;
};

void PrintTo(const ItemState& c, std::ostream* os) {
    *os << c.name;
}

class MenuItemStates : public MenuTest, public ::testing::WithParamInterface<ItemState> {};

TEST_P(MenuItemStates, OnlyEnabledVisibleItemsAreHit) {
    const ItemState& c = GetParam();
    // This listener claims whatever reaches it, and the menu at z 10 is asked first. An entry in
    // heard_ therefore means that the menu let the touch pass.
    listen(layer(), "layer");
    auto play = item("play", {200, 200});
    play->setEnabled(c.enabled);
    play->setVisible(c.visible);
    auto menu = engine::Menu::create({play});
    menu->setEnabled(c.menuEnabled);
    layer()->addChild(menu, 10);
    tapAt({200, 200});
    EXPECT_EQ(activated_.size(), c.hits ? 1u : 0u);
    // The layer below hears exactly the touches the menu did not take.
    EXPECT_EQ(heard_.empty(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuItemStates,
                         ::testing::Values(ItemState{"Normal", true, true, true, true},
                                           ItemState{"Disabled", false, true, true, false},
                                           ItemState{"Hidden", true, false, true, false},
                                           ItemState{"MenuDisabled", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, MenuOverALayerListenerTakesOnlyTouchesOnItsItems) {
    listen(layer(), "layer");
    layer()->addChild(engine::Menu::create({item("play", {200, 200})}), 10);
    tapAt({200, 200});
    EXPECT_TRUE(heard_.empty());
    tapAt({600, 500});
    EXPECT_EQ(heard_, (std::vector<std::string>{"layer:began", "layer:ended"}));
    EXPECT_EQ(activated_, (std::vector<std::string>{"play"}));
}

TEST_F(MenuTest, LaterItemsAreHitFirstAndADisabledOneLetsTheTouchThrough) {
    auto under = item("under", {200, 200});
    auto over = item("over", {230, 200});
    auto menu = engine::Menu::create({under, over});
    layer()->addChild(menu);
    // under covers x 150 to 250 and over 180 to 280, so 215 lies in both. With over disabled, the
    // same menu goes on to the item beneath it.
    tapAt({215, 200});  // where both overlap
    EXPECT_EQ(activated_, (std::vector<std::string>{"over"}));
    over->setEnabled(false);
    tapAt({215, 200});
    EXPECT_EQ(activated_, (std::vector<std::string>{"over", "under"}));
}

TEST_F(MenuTest, ItemsFollowTheirTransform) {
    auto play = item("play", {200, 200});
    play->setRotation(90);  // 100 x 50 turned upright: 50 wide, 100 tall
    auto menu = engine::Menu::create({play});
    menu->setPosition({100, 0});
    layer()->addChild(menu);
    // Turned and shifted by the menu's 100, the item covers x 275 to 325 and y 150 to 250. This
    // tap would miss the unturned item, whose top is at 225, and the next one, at x 340, would hit
    // it, since it would reach to 350.
    tapAt({300, 245});
    EXPECT_EQ(activated_.size(), 1u);
    tapAt({340, 200});
    EXPECT_EQ(activated_.size(), 1u) << "hit outside the turned item";
}

TEST_F(MenuTest, ButtonFiresAsSoonAsTheTouchBegins) {
    auto button = engine::Button::create("normal.png", "pressed.png");
    button->setPosition({400, 300});
    std::vector<engine::Button::TouchEvent> events;
    button->addTouchEventListener(
        [&](engine::Button*, engine::Button::TouchEvent e) { events.push_back(e); });
    // The layer takes over the button and hands back a plain pointer, valid while the button stays
    // in the layer.
    engine::Button* b = layer()->add(button, 1);
    listen(layer(), "layer");

    touchBegan({420, 310});
    // Checked before the release, so the event can only have come from the touch going down. Menu
    // items differ: they activate on release.
    EXPECT_EQ(events, (std::vector<engine::Button::TouchEvent>{engine::Button::TouchEvent::Began}));
    EXPECT_TRUE(b->isHighlighted());
    touchEnded({420, 310});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(heard_.empty()) << "the button swallows its touches";

    events.clear();
    b->setEnabled(false);
    tapAt({420, 310});
    EXPECT_TRUE(events.empty());
    b->setEnabled(true);
    b->setVisible(false);
    tapAt({420, 310});
    EXPECT_TRUE(events.empty());
    b->setVisible(true);
    // The button is enabled and visible again here, so it stays silent only because the tap is
    // outside its box, x 350 to 450 and y 275 to 325.
    tapAt({100, 100});
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace enginetest
