// Hands a link to the platform (browser, store). Never through a shell.
//
//     if (!opener.open("https://example.org/privacy")) log("could not open link");
#pragma once

#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the platform accepted the link.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace engine
