// Without a Java VM (the desktop runner) every bridge call is a trace record and nothing else.
#include "bridge/JniHelpers.h"
#include "tests/bridge/BridgeTestSupport.h"

namespace gloomberry::testing {
namespace {

using NoVm = Captured;

TEST_F(NoVm, EveryCallIsTracedByNameEachTime) {
#if GLOOMBERRY_HAVE_JNI
    ASSERT_EQ(JniHelpers::javaVM(), nullptr);
#endif
    JniHelpers::showKidozFeed();
    JniHelpers::hideKidozFeed();
    JniHelpers::bottomKidozFeed();
    JniHelpers::expandKidozFeed();
    JniHelpers::showKidozInterstitial();
    JniHelpers::showKidozFeed();
    JniHelpers::showKidozFeed();
    EXPECT_EQ(adCalls(), (std::vector<std::string>{
                             "showKidozFeed", "hideKidozFeed", "bottomKidozFeed", "expandKidozFeed",
                             "showKidozInterstitial", "showKidozFeed", "showKidozFeed"}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace gloomberry::testing
