// The bridge in a VM whose activity's static initializer throws: each call is
// one line naming the real cause (not "not found"), and no exception is left
// pending.
#include "tests/bridge/BridgeTestSupport.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace gloomberry::testing {
namespace {

using ThrowingInitializer = Captured;

TEST_F(ThrowingInitializer, EachCallLogsTheCauseAndLeavesNoExceptionBehind) {
    JNIEnv* env = testJvm();
    ASSERT_NE(env, nullptr) << "no Java VM";
    JniHelpers::showKidozFeed();  // runs the initializer, which throws
    JniHelpers::hideKidozFeed();  // the class is now known to be unusable
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("ExceptionInInitializerError"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("the ad network refused its key"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("showKidozFeed"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("NoClassDefFoundError"), std::string::npos) << log[1];
    for (const std::string& line : log)
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
}  // namespace gloomberry::testing
