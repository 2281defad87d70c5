// The bridge against a real VM and an activity that has all five methods.
#include <thread>

#include "tests/bridge/BridgeTestSupport.h"
#include "tests/bridge/jvm/TestJvm.h"

namespace gloomberry::testing {
namespace {

class FullActivity : public Captured {
protected:
    void SetUp() override {
        Captured::SetUp();
        env = testJvm();
        ASSERT_NE(env, nullptr) << "no Java VM";
    }
    JNIEnv* env = nullptr;
};

struct Call {
    const char* method;
    void (*call)();
};

constexpr Call kCalls[] = {
    {"showKidozFeed", &JniHelpers::showKidozFeed},
    {"hideKidozFeed", &JniHelpers::hideKidozFeed},
    {"bottomKidozFeed", &JniHelpers::bottomKidozFeed},
    {"expandKidozFeed", &JniHelpers::expandKidozFeed},
    {"showKidozInterstitial", &JniHelpers::showKidozInterstitial},
};

TEST_F(FullActivity, EachCallReachesItsOwnMethodEveryTime) {
    for (size_t called = 0; called < std::size(kCalls); ++called) {
        const Call& c = kCalls[called];
        SCOPED_TRACE(c.method);
        int before[std::size(kCalls)];
        for (size_t i = 0; i < std::size(kCalls); ++i) before[i] = activityCalls(kCalls[i].method);
        c.call();
        c.call();
        c.call();
        for (size_t i = 0; i < std::size(kCalls); ++i) {
            const int expected = before[i] + (i == called ? 3 : 0);
            EXPECT_EQ(activityCalls(kCalls[i].method), expected) << kCalls[i].method;
        }
    }
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(adCalls().size(), 3 * std::size(kCalls)) << "calls are traced as well";
}

TEST_F(FullActivity, CallsFromAThreadTheVmDoesNotKnowAttachAndDetach) {
    const int before = activityCalls("showKidozInterstitial");
    JavaVM* vm = JniHelpers::javaVM();
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        JniHelpers::showKidozInterstitial();
        JNIEnv* workerEnv = nullptr;
        stateAfter = vm->GetEnv(reinterpret_cast<void**>(&workerEnv), JNI_VERSION_1_8);
    });
    worker.join();
    EXPECT_EQ(activityCalls("showKidozInterstitial"), before + 1);
    EXPECT_EQ(stateAfter, JNI_EDETACHED) << "the bridge leaves the thread as it found it";
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace gloomberry::testing
