// What the bridge tests share: the trace and the log captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace gloomberry::testing {

class Captured : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
        listener_ =
            engine::Log::addListener([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::removeListener(listener_);
        engine::Trace::setSink(nullptr);
    }

    // The "call" of each "ad" record, in order.
    std::vector<std::string> adCalls() const {
        std::vector<std::string> calls;
        for (const auto& line : trace) {
            if (line.find("\"kind\":\"ad\"") == std::string::npos) continue;
            const auto at = line.find("\"call\":\"") + 8;
            calls.push_back(line.substr(at, line.find('"', at) - at));
        }
        return calls;
    }

    std::vector<std::string> trace;
    std::vector<std::string> log;

private:
    int listener_ = 0;
};

}  // namespace gloomberry::testing
