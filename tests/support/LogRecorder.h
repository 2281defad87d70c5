// Keeps every engine log line written while it lives, with the echo to
// standard error off meanwhile, for tests that look for a line.
//
//     LogRecorder log;
//     cache.get("missing.png");
//     EXPECT_EQ(log.count("Missing asset"), 1);
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogRecorder {
public:
    LogRecorder() {
        engine::Log::setEchoToStderr(false);
        id_ = engine::Log::addListener([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogRecorder() {
        engine::Log::removeListener(id_);
        engine::Log::setEchoToStderr(true);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines that contain the text.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
