// The trace lines and the scene-graph dump that scripts and end-to-end tests
// read: their shape, not their every field.
#include <regex>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Trace.h"
#include "engine/TypeName.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

// Checks the text that the engine emits for other programs, both the trace and the scene dump. The
// fixture redirects the trace into lines_, so a test performs actions and then reads the lines in
// the order they were emitted. The dump test instead builds a small tree, dumps it as one string
// and compares the positions at which names occur.
class TitleLayer : public engine::Layer {
public:
    // Hides the create() of Layer, so that the scene holds a TitleLayer and that class name
    // appears in the trace and the dump.
    static engine::Ptr<TitleLayer> create() { return std::make_shared<TitleLayer>(); }
};

struct NotANode;  // only declared, as the tables keyed by a class declare their games

class TraceDumpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Trace::setSink([this](const std::string& line) { lines_.push_back(line); });
    }

    std::vector<std::string> lines_;
};

TEST_F(TraceDumpTest, EveryLineStartsWithTheClockAndTheKind) {
    LogRecorder quiet;
    // 90 frames at 60 a second put the clock at 1.5. No frame runs after this, so each later line
    // carries the same time.
    frames(90);
    director().replaceScene(engine::Scene::createWith(TitleLayer::create()), 0.5f);
    engine::log("hello %d", 3);
    director().store().setInteger("stars", 2);
    director().openURL("https://example.org/a\"b");
    director().audio().playEffect("audio/missing.mp3");
    director().end();

    // One line for each of the six actions above; more are allowed. It is an assertion because the
    // checks below index into lines_.
    ASSERT_GE(lines_.size(), 6u);
    // After the kind comes either the closing brace, as in the end line, or a comma and further
    // fields.
    const std::regex shape(R"(^\{"t":-?[0-9][0-9.e+-]*,"kind":"[a-z]+"(,.*)?\}$)");
    for (const std::string& line : lines_) EXPECT_TRUE(std::regex_match(line, shape)) << line;
    EXPECT_EQ(lines_.front().rfind(R"({"t":1.5,"kind":"scene","class":"TitleLayer")", 0), 0u)
        << lines_.front();
    EXPECT_NE(lines_.front().find(R"("transition":{"type":"fade","duration":0.5)"),
              std::string::npos);
    EXPECT_EQ(lines_[1], R"({"t":1.5,"kind":"log","text":"hello 3"})");
    EXPECT_EQ(lines_.back(), R"({"t":1.5,"kind":"end"})");
}

TEST_F(TraceDumpTest, DumpNamesTheScreenLayerAndNestsChildrenInDrawingOrder) {
    auto screen = TitleLayer::create();
    screen->setPosition({100, 50});
    auto addNamed = [&](const char* name, int z) {
        auto s = engine::Sprite::create();
        s->setTexture(solidTexture(std::string(name) + ".png", 20, 10));
        s->setName(name);
        return screen->add(s, z);
    };
    // The sprites are added out of drawing order on purpose. Sorted by z they become back (-1),
    // middle (0), front (2) and later (2), and the two with equal z keep the order in which they
    // were added.
    engine::Sprite* front = addNamed("front", 2);
    addNamed("back", -1);
    addNamed("later", 2);
    addNamed("middle", 0);
    // The layer stands at (100, 50), so this puts the sprite's centre at (110, 60). Half of its
    // scaled 40 x 30 size back from there gives the corner (90, 45) that the box in the dump
    // starts with.
    front->setPosition({10, 10});
    front->setScale(2, 3);
    director().replaceScene(engine::Scene::createWith(screen), 0);

    const std::string dump = engine::dumpScene(director());
    EXPECT_EQ(dump.rfind(R"({"scene":"TitleLayer")", 0), 0u) << dump;
    const auto at = [&](const char* text) { return dump.find(text); };
    ASSERT_NE(at(R"("name":"back")"), std::string::npos) << dump;
    EXPECT_LT(at(R"("class":"TitleLayer")"), at(R"("name":"back")"));
    EXPECT_LT(at(R"("name":"back")"), at(R"("name":"middle")"));
    EXPECT_LT(at(R"("name":"middle")"), at(R"("name":"front")"));
    EXPECT_LT(at(R"("name":"front")"), at(R"("name":"later")"));
    // A 20 x 10 picture scaled (2, 3): 40 x 30, centred at (110, 60) in the world.
    EXPECT_NE(engine::dumpNode(*front).find(R"("bbox":[90.0,45.0,40.0,30.0])"), std::string::npos)
        << engine::dumpNode(*front);
    EXPECT_NE(engine::dumpNode(*front).find(R"("texture":"front.png")"), std::string::npos);
}

// The compile-time name the tables key their rows by is the class name the dump shows, for an
// engine class, a class of a nested namespace and one that is only declared.
TEST_F(TraceDumpTest, TheCompileTimeClassNameIsTheDumpsClassName) {
    static_assert(engine::typeName<engine::Sprite>() == "Sprite");
    static_assert(engine::typeName<NotANode>() == "NotANode");
    EXPECT_EQ(engine::typeName<TitleLayer>(), TitleLayer::create()->className());
    EXPECT_EQ(engine::typeName<engine::Sprite>(), engine::Sprite::create()->className());
    EXPECT_STREQ(engine::typeNameText<TitleLayer>(), "TitleLayer");
}

}  // namespace
}  // namespace enginetest
