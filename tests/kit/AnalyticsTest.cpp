/*
 * Checks where analytics calls go: to the trace as one JSON record per call while no sink is set,
 * and to a sink alone once one is installed. Both the trace sink and the analytics sink are
 * global, so the fixture sets them before a test and clears them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "kit/Analytics.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace gloomberry {
namespace {

class AnalyticsCalls : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        engine::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
        Analytics::setSink(nullptr);
    }
    void TearDown() override {
        Analytics::setSink(nullptr);
        engine::Trace::setSink(nullptr);
    }
    std::vector<std::string> trace;
};

TEST_F(AnalyticsCalls, TheDefaultSinkWritesTheTraceRecords) {
    Analytics::logScreen("Main Menu");
    Analytics::logEvent("Game \"1\"", "Completed", "Level 2", 0);
    Analytics::logFlurryEvent("App launched for the first time");
    // Whole lines are compared, which fixes the field order and the escaping of the quotes inside
    // the category.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         R"({"t":0.0,"kind":"screen","name":"Main Menu"})",
                         R"({"t":0.0,"kind":"event","category":"Game \"1\"","action":"Completed",)"
                         R"("label":"Level 2","value":0})",
                         R"({"t":0.0,"kind":"flurry","name":"App launched for the first time"})",
                     }));
}

TEST_F(AnalyticsCalls, ASinkSetTakesEveryCallUntilReset) {
    auto sink = std::make_shared<RecordingAnalyticsSink>();
    Analytics::setSink(sink);
    Analytics::logScreen("Selection");
    Analytics::logEvent("A", "B", "C", 0);
    EXPECT_EQ(sink->calls(), (std::vector<std::string>{"screen Selection", "event A|B|C|0"}));
    EXPECT_TRUE(trace.empty());
    Analytics::setSink(nullptr);
    Analytics::logScreen("Selection");
    EXPECT_EQ(trace.size(), 1u);
    // Still the two calls from before the reset: the last screen went to the trace only.
    EXPECT_EQ(sink->calls().size(), 2u);
}

}  // namespace
}  // namespace gloomberry
