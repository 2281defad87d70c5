/*
 * Makes a label picture in two stages: it lays the text out with widths measured by the page, then
 * has the page draw all the lines in one call. The image is allocated here, white with its alpha
 * left for the glyphs, and the page writes into that same memory. Drawing and measuring use the
 * same path and rounded size, so the positions worked out here fit the glyphs drawn.
 */
#include "platform/web/WebFontRasterizer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/TextLayout.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, gbFontKnown, (const char* path), {
    return Module.gbFonts.known(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(int, gbFontWidth, (const char* path, int size, const char* text), {
    return Module.gbFonts.width(UTF8ToString(path), size, UTF8ToString(text));
});
EM_JS(int, gbFontLineSkip, (const char* path, int size), {
    return Module.gbFonts.lineSkip(UTF8ToString(path), size);
});
// HEAP32 counts in ints, so the byte address is shifted right by 2. Both subarrays are views of
// the program's memory, not copies, so what the page draws lands in the image itself.
EM_JS(void, gbFontDraw, (const char* path, int size, const char* text, const int* places,
                         std::uint8_t* rgba, int width, int height), {
    const lines = UTF8ToString(text).split("\n");
    const at = HEAP32.subarray(places >> 2, (places >> 2) + lines.length * 2);
    Module.gbFonts.draw(UTF8ToString(path), size, lines, at,
                        HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
// clang-format on

}  // namespace

std::optional<engine::Image> WebFontRasterizer::render(const engine::TextRequest& request) {
    const char* path = request.fontPath.c_str();
    if (!gbFontKnown(path)) {
        // insert reports true only the first time, so a label asked for again and again logs its
        // missing font once.
        if (missing_.insert(request.fontPath).second)
            engine::log("WebFontRasterizer: no font registered for %s", path);
        return std::nullopt;
    }
    // Rounded to whole pixels and at least 1: 39.6 gives 40 and 0.3 gives 1.
    const int size = std::max(1, static_cast<int>(std::lround(request.fontSize)));
    auto width = [&](const std::string& line) {
        return line.empty() ? 0 : gbFontWidth(path, size, line.c_str());
    };
    // A negative box side becomes 0, which means no box on that axis; 100.2 becomes 101, so the
    // box is never cut short.
    const int boxWidth = static_cast<int>(std::ceil(std::max(0.0f, request.boxWidth)));
    const int boxHeight = static_cast<int>(std::ceil(std::max(0.0f, request.boxHeight)));
    const std::vector<std::string> lines = engine::layoutLines(request.text, boxWidth, width);
    const int lineSkip = gbFontLineSkip(path, size);
    const int blockHeight = lineSkip * static_cast<int>(lines.size());

    std::vector<int> widths;
    int imageWidth = boxWidth;
    for (const std::string& line : lines) {
        widths.push_back(width(line));
        if (boxWidth == 0) imageWidth = std::max(imageWidth, widths.back());
    }
    const int imageHeight = boxHeight > 0 ? boxHeight : blockHeight;
    engine::Image image(imageWidth, imageHeight);
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        // White everywhere, so filtering at the glyph edges never pulls in black.
        image.rgba[i - 3] = image.rgba[i - 2] = image.rgba[i - 1] = 255;
    }
    if (image.empty()) return image;

    // Without a box height the image is as tall as the text and top stays 0. For two lines of 30
    // in a box of 100, Center gives (100 - 60) / 2 = 20 and Bottom gives 40; text taller than the
    // box gets a negative top.
    int top = 0;
    if (boxHeight > 0 && request.vAlign == engine::TextVAlign::Center)
        top = (boxHeight - blockHeight) / 2;
    else if (boxHeight > 0 && request.vAlign == engine::TextVAlign::Bottom)
        top = boxHeight - blockHeight;
    std::vector<int> places;  // left, top of each line
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        int left = 0;
        if (request.hAlign == engine::TextHAlign::Center)
            left = (imageWidth - widths[i]) / 2;
        else if (request.hAlign == engine::TextHAlign::Right)
            left = imageWidth - widths[i];
        places.push_back(left);
        places.push_back(top);
        top += lineSkip;
        // The page splits on the newline again and reads two ints of places for each line, so both
        // must be built in the same order.
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    gbFontDraw(path, size, joined.c_str(), places.data(), image.rgba.data(), image.width,
               image.height);
    return image;
}

}  // namespace platform
