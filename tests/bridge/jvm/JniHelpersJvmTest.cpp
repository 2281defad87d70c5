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

TEST_F(FullActivity, EachCallReachesItsOwnMethodEveryTime) {
    for (size_t called = 0; called < std::size(kActivityCalls); ++called) {
        const ActivityCall& c = kActivityCalls[called];
        SCOPED_TRACE(c.method);
        // The counters are static fields in the Java class and last as long as the process's one
        // VM, so earlier rounds and tests leave them above zero. Only differences from this
        // snapshot mean anything.
        int before[std::size(kActivityCalls)];
        for (size_t i = 0; i < std::size(kActivityCalls); ++i)
            before[i] = activityCalls(kActivityCalls[i].method);
        c.call();
        c.call();
        c.call();
        for (size_t i = 0; i < std::size(kActivityCalls); ++i) {
            // With called at 1, the count at index 1 must rise by 3 and the other four by 0, so a
            // call wired to the wrong Java method fails twice.
            const int expected = before[i] + (i == called ? 3 : 0);
            EXPECT_EQ(activityCalls(kActivityCalls[i].method), expected)
                << kActivityCalls[i].method;
        }
    }
    EXPECT_FALSE(env->ExceptionCheck());
    // The message is evaluated only on failure, when log has a first element to show.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(adCalls().size(), 3 * std::size(kActivityCalls)) << "calls are traced as well";
}

TEST_F(FullActivity, CallsFromAThreadTheVmDoesNotKnowAttachAndDetach) {
    const int before = activityCalls("showKidozInterstitial");
    JavaVM* vm = JniHelpers::javaVM();
    // Starts as a value the test rejects, so only the worker's GetEnv can make it pass.
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        JniHelpers::showKidozInterstitial();
        JNIEnv* workerEnv = nullptr;
        // GetEnv reports the thread's state without attaching it.
        stateAfter = vm->GetEnv(reinterpret_cast<void**>(&workerEnv), JNI_VERSION_1_8);
    });
    // The join must come before the checks, because the worker writes stateAfter and the captured
    // trace without a lock.
    worker.join();
    EXPECT_EQ(activityCalls("showKidozInterstitial"), before + 1);
    EXPECT_EQ(stateAfter, JNI_EDETACHED) << "the bridge leaves the thread as it found it";
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace gloomberry::testing
