// The GL ES 2 renderer against SDL's own renderers and a bare GL ES 2 loop, on
// the same GL implementation (Mesa's llvmpipe here), each side in a process of
// its own: SDL's GL renderers draw nothing when another GL context lives in
// the same process, and switching contexts every frame would cost the sides
// what they do not cost alone. The parent records the draw lists of a tour
// once, on the software renderer, writes them with every picture they draw to
// a file, and starts one child per side (gloomberry_bench --gles2-side NAME),
// which replays them frame by frame and prints, per scene, the median wall
// time and the median CPU time of a frame (the whole process's: the GL
// implementation's own threads included), its draw calls and the mean level
// of its last frame (so a side that drew nothing shows). With callgrind the
// children run again under valgrind for the instructions of a frame.
//
// The sides: "ours" and "ours-nearest" (Gles2Renderer, linear and nearest
// textures, an EGL surfaceless context), "sdl-gles2" and "sdl-gles2-nearest"
// (SDL's "opengles2" driver through the engine's SdlRenderer, on a hidden
// window of SDL's "offscreen" video driver), "sdl-software" (the software
// renderer, offscreen) and "raw-gl" (our renderer's own batches, captured
// once, then drawn by a bare loop of GL calls with the same shaders).
//
//     GlesComparison c = compareGles({.self = argv[0], .smoke = false});
//     for (const GlesScene& s : c.scenes) std::printf("%s %.2f\n", s.name.c_str(),
//                                                     s.sides.at("ours").cpu);
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct GlesOptions {
    std::string self;  // this program, started again for each side
    bool smoke = false;
    bool callgrind = false;  // also instruction counts, under valgrind (slow)
};

// One side's figures for one scene.
struct GlesSideFigures {
    double wall = 0;          // median wall seconds of a frame, up to glFinish
    double cpu = 0;           // median CPU seconds of a frame, every thread of the process
    double drawCalls = 0;     // mean per frame (GL sides; SDL's: one per copy and fill)
    double level = 0;         // mean channel level of the scene's last frame
    double instructions = 0;  // callgrind Ir per frame; 0 when not measured
};

struct GlesScene {
    std::string name;
    int frames = 0;
    double distinctTextures = 0;  // mean per frame
    std::map<std::string, GlesSideFigures> sides;
};

struct GlesComparison {
    std::string error;     // empty when every side ran
    std::string renderer;  // GL_RENDERER
    std::vector<std::string> sides;
    std::vector<GlesScene> scenes;
};

GlesComparison compareGles(const GlesOptions& options);

// The recording alone, written to path (for running a side by hand); false if it cannot be.
bool recordGles(const std::string& path, bool smoke);

// The draw calls of each scene's first recorded frame on our renderer, one line each (texture,
// quads, blend, clip, the box they cover): where the runs break. The exit status.
int glesBatchesMain(const std::string& recordingPath);

// The child: replays the recording on one side and prints its figures; the exit status.
int glesSideMain(const std::string& side, const std::string& recordingPath, bool smoke,
                 bool callgrind);

}  // namespace bench
