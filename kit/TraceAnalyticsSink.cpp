/*
 * Turns analytics calls into local output: the start calls each write a log line, the others pass
 * a JSON object to Trace::emit under a record kind. No state is kept, so reports do not depend on
 * a start call.
 */
#include "kit/TraceAnalyticsSink.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace gloomberry {

using engine::JsonObject;
using engine::Trace;

void TraceAnalyticsSink::startFlurry() {
    engine::log("Analytics: Flurry sink started (trace only)");
}

void TraceAnalyticsSink::startGoogleAnalytics() {
    engine::log("Analytics: Google Analytics sink started (trace only)");
}

void TraceAnalyticsSink::screenView(const std::string& name) {
    Trace::emit("screen", JsonObject().add("name", name));
}

void TraceAnalyticsSink::event(const std::string& category, const std::string& action,
                               const std::string& label, int value) {
    // The four fields are added whatever they hold, an empty label or a zero value included.
    Trace::emit("event", JsonObject()
                             .add("category", category)
                             .add("action", action)
                             .add("label", label)
                             .add("value", value));
}

void TraceAnalyticsSink::flurryEvent(const std::string& name) {
    Trace::emit("flurry", JsonObject().add("name", name));
}

}  // namespace gloomberry
