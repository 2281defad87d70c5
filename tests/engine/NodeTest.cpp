// What every node gives the screens built on it: the anchor each kind starts
// with (centred pictures and buttons, lower-left scenes and containers), a
// point carried from a node through its parents' moves, turns and scales to
// the world and back, and children found again by tag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using NodeTest = enginetest::EngineTest;

TEST_F(NodeTest, EachKindStartsWithTheAnchorItsLayoutsAssume) {
    struct Case {
        const char* kind;
        std::function<engine::Ptr<engine::Node>()> make;
        engine::Vec2 anchor;
    };
    const Case kCases[] = {
        {"node", [] { return engine::Node::create(); }, {0, 0}},
        {"scene", [] { return engine::Scene::create(); }, {0, 0}},
        {"layer", [] { return engine::Layer::create(); }, {0, 0}},
        {"menu", [] { return engine::Menu::create(); }, {0, 0}},
        {"sprite", [] { return engine::Sprite::create(); }, {0.5f, 0.5f}},
        {"label", [] { return std::make_shared<engine::Label>(); }, {0.5f, 0.5f}},
        {"menu item", [] { return engine::MenuItemImage::create("", "", nullptr); }, {0.5f, 0.5f}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.make()->getAnchorPoint(), c.anchor);
    }
}

TEST_F(NodeTest, APointGoesToTheWorldThroughEveryParentAndComesBack) {
    // A board moved and doubled; on it a 40 x 20 piece, centred on (10, 20),
    // turned a quarter clockwise: its lower-left corner now points up-left.
    auto board = engine::Node::create();
    board->setPosition(100, 50);
    board->setScale(2);
    auto piece = engine::Node::create();
    piece->setContentSize({40, 20});
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setPosition(10, 20);
    piece->setRotation(90);
    engine::Node* p = board->addChild(std::move(piece));
    layer()->addChild(std::move(board));

    struct Case {
        engine::Vec2 local, world;
    };
    constexpr Case kCases[] = {
        {{20, 10}, {120, 90}},  // the anchor lands on the position, doubled and moved
        {{0, 0}, {100, 130}},   // the lower-left corner, turned up
        {{40, 0}, {100, 50}},   // the lower-right corner, turned down onto the board's origin
        {{40, 20}, {140, 50}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.local.x) + ", " + std::to_string(c.local.y));
        const engine::Vec2 world = p->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3);
        EXPECT_NEAR(world.y, c.world.y, 1e-3);
        const engine::Vec2 back = p->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST_F(NodeTest, AChildIsFoundByItsTagAmongItsParentsChildrenOnly) {
    engine::Node* a = layer()->addChild(engine::Node::create(), 0, 7);
    engine::Node* b = layer()->addChild(engine::Node::create(), 0, 8);
    b->addChild(engine::Node::create(), 0, 9);
    EXPECT_EQ(layer()->getChildByTag(7), a);
    EXPECT_EQ(layer()->getChildByTag(8), b);
    EXPECT_EQ(layer()->getChildByTag(9), nullptr) << "a grandchild is not a child";
    EXPECT_NE(b->getChildByTag(9), nullptr);
    a->removeFromParent();
    EXPECT_EQ(layer()->getChildByTag(7), nullptr);
}

}  // namespace
