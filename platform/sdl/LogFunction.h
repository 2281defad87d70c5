// The one-line log sink the SDL backends report failures through (a missing
// file, a texture SDL refused). The caller decides where lines go; an empty
// function drops them.
//
//     platform::LogFunction log = [](const std::string& line) { std::cerr << line << '\n'; };
//     auto codec = platform::SdlImageCodec(log);
#pragma once

#include <functional>
#include <string>

namespace platform {

using LogFunction = std::function<void(const std::string&)>;

}  // namespace platform
