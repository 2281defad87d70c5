// The game's analytics: screen views, events and the one-string events of the
// second kit, handed to the current sink. Without a sink set, calls go to a
// TraceAnalyticsSink. Main thread only.
//
//     Analytics::logScreen("Main Menu");
//     Analytics::logEvent("Game", "Completed", "Maze", 0);
#pragma once

#include <memory>
#include <string>

#include "kit/AnalyticsSink.h"

namespace gloomberry {

class Analytics {
public:
    // nullptr restores the trace sink.
    static void setSink(std::shared_ptr<AnalyticsSink> sink);
    static AnalyticsSink& sink();

    static void startFlurry() { sink().startFlurry(); }
    static void startGoogleAnalytics() { sink().startGoogleAnalytics(); }
    static void logScreen(const std::string& name) { sink().screenView(name); }
    static void logEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value) {
        sink().event(category, action, label, value);
    }
    static void logFlurryEvent(const std::string& name) { sink().flurryEvent(name); }
};

}  // namespace gloomberry
