/*
 * Holds the one sink that analytics calls go to, created on first use.
 */
#include "kit/Analytics.h"

#include "kit/TraceAnalyticsSink.h"

namespace gloomberry {
namespace {

std::shared_ptr<AnalyticsSink>& current() {
    static std::shared_ptr<AnalyticsSink> s = std::make_shared<TraceAnalyticsSink>();
    return s;
}

}  // namespace

void Analytics::setSink(std::shared_ptr<AnalyticsSink> sink) {
    current() = sink ? std::move(sink) : std::make_shared<TraceAnalyticsSink>();
}

AnalyticsSink& Analytics::sink() {
    // setSink swaps nullptr for a trace sink, so this pointer is never null.
    return *current();
}

}  // namespace gloomberry
