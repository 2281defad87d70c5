/*
 * Formats a line and passes it on to standard error, the trace and the listeners, in that order.
 * Everything goes through Log::write, and the settings live in one shared state.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>

#include "engine/Trace.h"

namespace engine {
namespace {

struct LogState {
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

// Created on first use, so logging also works while other static objects are being constructed.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 bytes is cut off.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    Log::write(buf);
}

void Log::setEchoToStderr(bool on) {
    state().echo = on;
}

int Log::addListener(Listener listener) {
    const int id = state().nextId++;
    state().listeners[id] = std::move(listener);
    return id;
}

void Log::removeListener(int id) {
    state().listeners.erase(id);
}

void Log::write(const std::string& line) {
    if (state().echo) std::fprintf(stderr, "%s\n", line.c_str());
    Trace::emit("log", JsonObject().add("text", line));
    // A listener may remove itself, so walk a copy.
    const auto listeners = state().listeners;
    // A listener removed during this walk still gets the line; one added during it waits for the
    // next.
    for (const auto& [id, fn] : listeners) fn(line);
}

void logMissingAsset(const char* kind, const std::string& name) {
    log("Missing asset: %s \"%s\"", kind, name.c_str());
}

}  // namespace engine
