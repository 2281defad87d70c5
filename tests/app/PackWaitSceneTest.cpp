// A screen whose asset packs the host has not got yet (the browser, before a
// background pack arrives): the screen map fades to PackWaitScene, the host
// hears which packs are waited for, and the screen is built and faded in
// only once they are in.
#include <set>
#include <string>

#include "engine/platform/AssetPacks.h"
#include "kit/Screens.h"
#include "tests/kit/AppFixture.h"

namespace gloomberry::testing {
namespace {

class HeldPacks : public engine::AssetPacks {
public:
    bool isReady(const std::string& pack) override { return in.count(pack) > 0; }
    void waitFor(const std::string& pack) override { waitedFor.insert(pack); }
    void waitOver() override { ++waitsOver; }

    std::set<std::string> in{Screens::kStartPack};
    std::set<std::string> waitedFor;
    int waitsOver = 0;
};

class PackWait : public AppFixture {
protected:
    void launchHolding() {
        engine::Platform platform;
        platform.packs = &packs_;
        launchWith(platform);
        runFor(1.6);
        ASSERT_TRUE(showsMainMenu()) << "the start pack's screens never wait";
    }
    std::string running() { return director().getRunningScene()->screenClassName(); }

    HeldPacks packs_;
};

TEST_F(PackWait, AScreenWaitsOnItsFadeUntilItsPacksAreInThenFadesIn) {
    launchHolding();
    director().replaceScene(Screens::picker(), 1.0f);
    runFor(3);
    EXPECT_EQ(running(), "PackWaitScene");
    EXPECT_EQ(packs_.waitedFor, (std::set<std::string>{"shared", "picker"}));
    EXPECT_EQ(packs_.waitsOver, 0);

    packs_.in.insert("picker");  // one of the two: still waiting
    runFor(1);
    EXPECT_EQ(running(), "PackWaitScene");

    packs_.in.insert("shared");
    const auto before = traceOf("scene").size();
    runFor(1.0 / 60);
    const auto scenes = traceOf("scene");
    ASSERT_EQ(scenes.size(), before + 1);
    EXPECT_TRUE(
        matches(scenes.back(), Fields{{"class", "SelectionScene"}, {"transition.duration", 0.6}}))
        << scenes.back();
    EXPECT_EQ(packs_.waitsOver, 1);
    runFor(0.6);
    EXPECT_EQ(running(), "SelectionScene");
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(PackWait, AScreenWhosePacksAreInIsBuiltAtOnce) {
    launchHolding();
    packs_.in.insert({"shared", "game04"});
    director().replaceScene(Screens::game04(), 1.0f);
    runFor(1.1);
    EXPECT_EQ(running(), "Game04Scene");
    EXPECT_TRUE(packs_.waitedFor.empty());
}

}  // namespace
}  // namespace gloomberry::testing
