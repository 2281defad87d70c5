// The desktop's analytics sink: no network. Each call becomes a trace record
// ("screen", "event", "flurry"); starting a kit writes one log line.
//
//     Analytics::setSink(std::make_shared<TraceAnalyticsSink>());
//     Analytics::logScreen("Main Menu");  // {"kind":"screen","name":"Main Menu"}
#pragma once

#include "kit/AnalyticsSink.h"

namespace gloomberry {

class TraceAnalyticsSink : public AnalyticsSink {
public:
    void startFlurry() override;
    void startGoogleAnalytics() override;
    void screenView(const std::string& name) override;
    void event(const std::string& category, const std::string& action, const std::string& label,
               int value) override;
    void flurryEvent(const std::string& name) override;
};

}  // namespace gloomberry
