/*
 * Records an event as one line of text: "Game", "Completed", "Maze" and 0 become "event
 * Game|Completed|Maze|0".
 */
#include "app/RecordingAnalyticsSink.h"

namespace gloomberry {

void RecordingAnalyticsSink::event(const std::string& category, const std::string& action,
                                   const std::string& label, int value) {
    calls_.push_back("event " + category + "|" + action + "|" + label + "|" +
                     std::to_string(value));
}

}  // namespace gloomberry
