// Labels drawn by the browser's canvas 2D text in the pack's own TrueType
// fonts, which the page registers with FontFace before the game starts
// (web/host.js). Lines break by engine::layoutLines, as on the desktop; the
// picture is white with the glyphs' coverage in alpha.
//
//     platform::WebFontRasterizer fonts;  // Platform::fonts
//     auto image = fonts.render({"/assets/2x/fonts/VogueBold.ttf", 40, "3"});
#pragma once

#include <set>

#include "engine/platform/FontRasterizer.h"

namespace platform {

class WebFontRasterizer : public engine::FontRasterizer {
public:
    std::optional<engine::Image> render(const engine::TextRequest& request) override;

private:
    std::set<std::string> missing_;  // fonts already logged as not registered
};

}  // namespace platform
