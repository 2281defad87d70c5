// engine::UrlOpener for desktops: hands an http(s) link to an opener program
// (xdg-open by default) as its single argument, started with posix_spawnp,
// never through a shell. Links with another scheme, control characters or a
// leading '-' are refused without starting anything.
//
// The opener owns nothing after open() returns: each child is waited for by a
// small detached thread, so it never lingers as a zombie and the game never blocks.
//
//     platform::DesktopUrlOpener opener;
//     opener.open("https://example.org/privacy");
#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace platform {

class DesktopUrlOpener : public engine::UrlOpener {
public:
    // program is looked up on PATH unless it contains a '/'.
    explicit DesktopUrlOpener(std::string program = "xdg-open");

    // True when the link was acceptable and the program started.
    bool open(const std::string& url) override;

    static bool isAcceptable(const std::string& url);

private:
    std::string program_;
};

}  // namespace platform
