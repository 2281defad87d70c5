// The trace: one JSON object per line, in the order things happen, each with
// the app clock ("t") and a kind. The engine writes scene changes, audio,
// store writes, links, log lines and the end; the game adds analytics and
// bridge calls. With no sink set, tracing costs one branch.
//
//     Trace::setSink([](const std::string& line) { std::puts(line.c_str()); });
//     Trace::emit("url", JsonObject().add("url", "https://example.org"));
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void setSink(Sink sink);
    static bool enabled();
    // Writes {"t":<clock>,"kind":<kind>,<fields...>}.
    static void emit(std::string_view kind, const JsonObject& fields = JsonObject());
    // Seconds since launch on the app clock; the director sets it.
    static void setClock(std::function<double()> clock);
};

}  // namespace engine
