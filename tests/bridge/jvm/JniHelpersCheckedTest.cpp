// The bridge in a VM started with -Xcheck:jni, against an activity that lacks
// one method (GLOOMBERRY_MISSING_METHOD; the build makes one variant per
// method): every bridge call 1,000 times, with no exception left pending
// after any call, one log line for each call of the missing method, and every
// other method reached every time. The test fails on any warning the VM's
// checks print (the ctest property FAIL_REGULAR_EXPRESSION).
#include <string>

#include "tests/bridge/BridgeTestSupport.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace gloomberry::testing {
namespace {

constexpr int kRounds = 1000;

class CheckedJni : public Captured {};

TEST_F(CheckedJni, EveryCallAThousandTimesWithOneMethodMissing) {
    JNIEnv* env = testJvm();
    ASSERT_NE(env, nullptr) << "no Java VM";
    const std::string missing = GLOOMBERRY_MISSING_METHOD;
    for (int round = 0; round < kRounds; ++round) {
        for (const ActivityCall& c : kActivityCalls) {
            c.call();
            ASSERT_FALSE(env->ExceptionCheck())
                << c.method << " left an exception pending in round " << round;
        }
    }
    for (const ActivityCall& c : kActivityCalls) {
        if (c.method == missing) {
            EXPECT_EQ(activityCalls(c.method), 0)
                << c.method << " is missing and cannot have been called";
        } else {
            EXPECT_EQ(activityCalls(c.method), kRounds) << c.method;
        }
    }
    int lines = 0;
    for (const std::string& l : log) {
        EXPECT_NE(l.find(missing), std::string::npos) << l;
        ++lines;
    }
    EXPECT_EQ(lines, kRounds) << "one line per call of the missing method";
}

}  // namespace
}  // namespace gloomberry::testing
