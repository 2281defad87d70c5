// Opens a link in a new tab of the browser, only for addresses the accept
// rule takes (the host passes the game's allow-list).
//
//     platform::WebUrlOpener urls(gloomberry::LinkConfig::isAcceptedAddress);
//     urls.open("https://example.org/privacy");
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"

namespace platform {

class WebUrlOpener : public engine::UrlOpener {
public:
    using Accept = std::function<bool(std::string_view url)>;
    explicit WebUrlOpener(Accept accept) : accept_(std::move(accept)) {}
    bool open(const std::string& url) override;

private:
    Accept accept_;
};

}  // namespace platform
