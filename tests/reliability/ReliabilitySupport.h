// What the reliability tests share: the temporary folder, the log recorder and
// run lengths that CI keeps short and a longer run raises through the
// environment (see docs/reliability.md).
//
//     TempFolder folder;
//     LogRecorder log;
//     const int kills = envInt("GLOOMBERRY_STORE_KILLS", 1000);
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace reliability {

inline int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

using testsupport::LogRecorder;
using testsupport::TempFolder;

}  // namespace reliability
