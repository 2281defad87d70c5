/*
 * Turns a text request into one RGBA image. render() takes a font from the cache, has
 * engine::layoutLines break the text using widths measured with that font, and works out the image
 * size and the first line's top. Each line is then rendered to a temporary surface and merged in
 * by blitCoverage(). A box width or height of zero makes that side fit the text, and a font that
 * cannot be opened gives no image at all.
 */
#include "platform/sdl/SdlFontRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/TextLayout.h"

namespace platform {

namespace {

// Text that SDL_ttf cannot measure counts as 0 wide, the same as empty text.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Copies a rendered line's coverage into the picture at (left, top), clipped to
// it. Lines may overlap by a pixel when a font's glyphs are taller than its
// line skip, so coverage is combined by maximum.
void blitCoverage(SDL_Surface* line, engine::Image& image, int left, int top) {
    if (SDL_LockSurface(line) != 0) return;
    const SDL_PixelFormat* format = line->format;
    // A negative top skips the rows above the picture: with top = -5 the loop starts at y = 5,
    // which lands on image row 0. The x loop does the same with left, so text larger than its box
    // is cut rather than written outside the image.
    for (int y = std::max(0, -top); y < line->h && top + y < image.height; ++y) {
        // Reads whole 32-bit pixels, the format TTF_RenderUTF8_Blended returns. Rows are found by
        // pitch, since they may be padded.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(line->pixels) + static_cast<size_t>(y) * line->pitch);
        for (int x = std::max(0, -left); x < line->w && left + x < image.width; ++x) {
            const auto alpha =
                static_cast<std::uint8_t>((row[x] & format->Amask) >> format->Ashift);
            std::uint8_t& out = image.pixel(left + x, top + y)[3];
            out = std::max(out, alpha);
        }
    }
    SDL_UnlockSurface(line);
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer(LogFunction log) : log_(std::move(log)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_ && log_)
        log_(std::string("SdlFontRasterizer: TTF_Init failed: ") + TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts have to be closed while SDL_ttf is still initialised. TTF_Quit balances only a
    // TTF_Init that succeeded.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

// The size is part of the key because a font is opened at one size. The cache owns the result, so
// callers must not close it.
TTF_Font* SdlFontRasterizer::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // A font that fails stays failed (cached as null): fonts are assets and do
    // not appear while the game runs, and the log gets one line, not one per label.
    TTF_Font* opened = ttfReady_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!opened && log_) {
        log_("SdlFontRasterizer: cannot open font " + path + " at " + std::to_string(pixelSize) +
             " px: " + TTF_GetError());
    }
    fonts_.emplace(key, opened);
    return opened;
}

std::optional<engine::Image> SdlFontRasterizer::render(const engine::TextRequest& request) {
    // Rounded to a whole size of at least 1: 12.5 becomes 13, and 0.3 rounds to 0 and is raised to
    // 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize)));
    TTF_Font* ttf = font(request.fontPath, pixelSize);
    if (!ttf) return std::nullopt;

    // Rounded up so a fractional box is fully covered: 100.2 becomes 101. Negative sizes become 0
    // and then behave as no box.
    const int boxWidth = static_cast<int>(std::ceil(std::max(0.0f, request.boxWidth)));
    const int boxHeight = static_cast<int>(std::ceil(std::max(0.0f, request.boxHeight)));
    const std::vector<std::string> lines = engine::layoutLines(
        request.text, boxWidth, [ttf](const std::string& line) { return textWidth(ttf, line); });
    const int lineSkip = TTF_FontLineSkip(ttf);
    const int blockHeight = lineSkip * static_cast<int>(lines.size());

    int width = boxWidth;
    if (width == 0) {
        for (const std::string& line : lines) width = std::max(width, textWidth(ttf, line));
    }
    const int height = boxHeight > 0 ? boxHeight : blockHeight;

    engine::Image image(width, height);
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        // White everywhere, so filtering at the glyph edges never pulls in black.
        image.rgba[i - 3] = image.rgba[i - 2] = image.rgba[i - 1] = 255;
    }

    int top = 0;
    if (boxHeight > 0) {
        switch (request.vAlign) {
            case engine::TextVAlign::Top:
                top = 0;
                break;
            case engine::TextVAlign::Center:
                // May be negative: a box of 50 with two lines of 30 gives (50 - 60) / 2 = -5, so
                // the block overhangs both edges equally. Bottom alignment would give -10 and cut
                // only the top.
                top = (boxHeight - blockHeight) / 2;
                break;
            case engine::TextVAlign::Bottom:
                top = boxHeight - blockHeight;
                break;
        }
    }

    constexpr SDL_Color kWhite{255, 255, 255, 255};
    for (const std::string& line : lines) {
        if (!line.empty() && !image.empty()) {
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, line.c_str(), kWhite)) {
                int left = 0;
                switch (request.hAlign) {
                    case engine::TextHAlign::Left:
                        left = 0;
                        break;
                    case engine::TextHAlign::Center:
                        left = (width - rendered->w) / 2;
                        break;
                    case engine::TextHAlign::Right:
                        left = width - rendered->w;
                        break;
                }
                blitCoverage(rendered, image, left, top);
                SDL_FreeSurface(rendered);
            }
        }
        // Advances past empty lines and lines that failed to render too, so the lines after them
        // keep their places.
        top += lineSkip;
    }
    return image;
}

}  // namespace platform
