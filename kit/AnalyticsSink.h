// Where analytics calls end up: one implementation per platform kit. The two
// kits (Google Analytics for screen views and events, Flurry for one-string
// events) each have a start call; a sink reads its own tracking ids and keys
// from the kit's configuration, never from the game.
//
//     class MySink : public AnalyticsSink { ... };
//     Analytics::setSink(std::make_shared<MySink>());
#pragma once

#include <string>

namespace gloomberry {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void startFlurry() = 0;
    virtual void startGoogleAnalytics() = 0;
    virtual void screenView(const std::string& name) = 0;
    virtual void event(const std::string& category, const std::string& action,
                       const std::string& label, int value) = 0;
    virtual void flurryEvent(const std::string& name) = 0;
};

}  // namespace gloomberry
