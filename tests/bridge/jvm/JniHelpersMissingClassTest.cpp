// The bridge in a VM whose class path has no activity at all.
#include "tests/bridge/BridgeTestSupport.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace gloomberry::testing {
namespace {

using NoActivity = Captured;

TEST_F(NoActivity, EveryCallLogsOneLineAndLeavesNoExceptionBehind) {
    JNIEnv* env = testJvm();
    ASSERT_NE(env, nullptr) << "no Java VM";
    JniHelpers::showKidozFeed();
    JniHelpers::hideKidozFeed();
    JniHelpers::showKidozInterstitial();
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("org/plinkit/cpp/AppActivity"), std::string::npos) << log[0];
    EXPECT_NE(log[2].find("showKidozInterstitial"), std::string::npos) << log[2];
    // The VM itself still works.
    jclass string = env->FindClass("java/lang/String");
    EXPECT_NE(string, nullptr);
    env->DeleteLocalRef(string);
}

}  // namespace
}  // namespace gloomberry::testing
