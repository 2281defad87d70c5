// The GL ES 2 renderer against SDL's own "opengles2" render driver, in one
// process on the same GL implementation (Mesa's llvmpipe here): the draw
// lists of a tour, recorded once on the software renderer, replayed frame by
// frame through each, and N rotating sprites through each. Our renderer draws
// in an EGL context of its own; SDL's draws on a window of its "offscreen"
// video driver (EGL too), so neither needs a display. Each frame is timed on
// the wall clock up to glFinish, since the GL implementation draws on threads
// of its own; the two sides alternate frame by frame.
//
//     GlesComparison c = compareGles({.smoke = false});
//     for (const GlesScene& s : c.scenes) std::printf("%s %.2f\n", s.name.c_str(), s.ratio);
#pragma once

#include <string>
#include <vector>

namespace bench {

struct GlesOptions {
    bool smoke = false;
};

struct GlesScene {
    std::string name;
    int frames = 0;
    double ours = 0;              // median frame seconds
    double theirs = 0;            // SDL's, median
    double ratio = 0;             // median of the per-frame ratios ours / SDL's
    double drawCalls = 0;         // ours, mean per frame
    double sdlCalls = 0;          // SDL's: one call per copy and fill, mean per frame
    double distinctTextures = 0;  // mean per frame
};

struct GlesSprites {
    int n = 0;
    double ours = 0, theirs = 0;  // median frame seconds
    int drawCalls = 0;
};

struct GlesComparison {
    std::string error;     // empty when both sides ran
    std::string renderer;  // GL_RENDERER
    std::vector<GlesScene> scenes;
    std::vector<GlesSprites> sprites;
};

GlesComparison compareGles(const GlesOptions& options);

}  // namespace bench
