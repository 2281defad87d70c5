// An analytics sink that keeps every call in memory, for the tests:
// each call is one line such as "screen Main Menu" or "event A|B|C|0".
//
//     auto sink = std::make_shared<RecordingAnalyticsSink>();
//     Analytics::setSink(sink);  // ... then look at sink->calls()
#pragma once

#include <string>
#include <vector>

#include "kit/AnalyticsSink.h"

namespace gloomberry {

class RecordingAnalyticsSink : public AnalyticsSink {
public:
    void startFlurry() override { calls_.push_back("start flurry"); }
    void startGoogleAnalytics() override { calls_.push_back("start ga"); }
    void screenView(const std::string& name) override { calls_.push_back("screen " + name); }
    void event(const std::string& category, const std::string& action, const std::string& label,
               int value) override {
        calls_.push_back("event " + category + "|" + action + "|" + label + "|" +
                         std::to_string(value));
    }
    void flurryEvent(const std::string& name) override { calls_.push_back("flurry " + name); }

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace gloomberry
