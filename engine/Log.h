// The engine's log: printf-style lines. Each line goes to standard error
// (unless turned off), to the trace as a "log" record, and to any listener.
//
//     engine::log("Key with keycode %d pressed", code);
#pragma once

#include <functional>
#include <string>

namespace engine {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void log(const char* format, ...);

class Log {
public:
    using Listener = std::function<void(const std::string& line)>;
    static void setEchoToStderr(bool on);
    // Returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);
    static void write(const std::string& line);
};

// The one wording for a file the game asked for and the pack does not have,
// so that tests and tools can look for it. kind: "picture", "frame", "sound", "font", "sheet".
void logMissingAsset(const char* kind, const std::string& name);

}  // namespace engine
