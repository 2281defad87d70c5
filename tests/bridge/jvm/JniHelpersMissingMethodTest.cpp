// The bridge against an activity that lacks a method, has one with another
// signature, and one that throws: each is one log line, the rest still work.
#include "tests/bridge/BridgeTestSupport.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace gloomberry::testing {
namespace {

class PartialActivity : public Captured {
protected:
    void SetUp() override {
        Captured::SetUp();
        env = testJvm();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use env
        // without checking it.
        ASSERT_NE(env, nullptr) << "no Java VM";
    }
    JNIEnv* env = nullptr;
};

TEST_F(PartialActivity, MissingMethodsOnlyLogAndTheOthersStillWork) {
    // Both tests may run in one VM, whose static counters are not reset between them, so the
    // checks compare with these starting values.
    const int shown = activityCalls("showKidozFeed");
    const int bottom = activityCalls("bottomKidozFeed");

    JniHelpers::expandKidozFeed();
    EXPECT_FALSE(env->ExceptionCheck()) << "the NoSuchMethodError must not stay pending";
    // This has to be an ASSERT, since log[0] below would be out of range on an empty log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("expandKidozFeed"), std::string::npos) << log[0];

    JniHelpers::hideKidozFeed();  // exists, but not as ()V
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("hideKidozFeed"), std::string::npos) << log[1];
    // Zero also proves that the counter field exists, as activityCalls gives -1 when it cannot
    // find it.
    EXPECT_EQ(activityCalls("hideKidozFeed"), 0);

    JniHelpers::showKidozFeed();
    JniHelpers::bottomKidozFeed();
    // Fails a second time between two working calls, which takes the log from 2 lines to 3.
    JniHelpers::expandKidozFeed();
    JniHelpers::showKidozFeed();
    EXPECT_EQ(activityCalls("showKidozFeed"), shown + 2);
    EXPECT_EQ(activityCalls("bottomKidozFeed"), bottom + 1);
    EXPECT_EQ(log.size(), 3u) << "one line per failed call, nothing for the working ones";
}

TEST_F(PartialActivity, AnExceptionFromTheActivityIsClearedAndLogged) {
    const int before = activityCalls("showKidozInterstitial");
    JniHelpers::showKidozInterstitial();
    EXPECT_FALSE(env->ExceptionCheck());
    // The count rises although the method throws, so the call did reach Java.
    EXPECT_EQ(activityCalls("showKidozInterstitial"), before + 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("showKidozInterstitial"), std::string::npos) << log[0];
    // Repeated to show that one exception does not stop later calls from reaching the method.
    JniHelpers::showKidozInterstitial();
    EXPECT_EQ(activityCalls("showKidozInterstitial"), before + 2);
}

}  // namespace
}  // namespace gloomberry::testing
