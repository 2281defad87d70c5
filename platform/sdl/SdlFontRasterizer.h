// engine::FontRasterizer on SDL_ttf. Lays text out in lines (explicit '\n',
// then greedy wrapping at spaces to the box width), aligns each line and the
// block, and renders white glyphs with coverage in alpha.
//
// Owns the fonts it opens, cached by path and pixel size for its lifetime;
// holds one reference on SDL_ttf's initialisation.
//
//     platform::SdlFontRasterizer fonts;
//     std::optional<engine::Image> image = fonts.render({"/path/Font.ttf", 40, "Hello"});
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FontRasterizer.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

class SdlFontRasterizer : public engine::FontRasterizer {
public:
    // log receives one line per font that cannot be opened.
    explicit SdlFontRasterizer(LogFunction log = {});
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    std::optional<engine::Image> render(const engine::TextRequest& request) override;

private:
    TTF_Font* font(const std::string& path, int pixelSize);

    LogFunction log_;
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace platform
