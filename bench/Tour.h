// The scene table played in order in one BenchGame, fading to each entry as
// the app does, with every frame's cost, the scene changes watched from the
// fade's start to half a second after it, and (replay) each frame drawn again
// by plain SDL calls and compared pixel for pixel. The scenes, memory and
// simulation sections play it.
//
//     BenchGame game({.record = true, .realAudio = true});
//     TourResult t = tour(game, {.replay = true});
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/SceneTable.h"
#include "bench/Suite.h"

namespace bench {

struct Change {
    std::string to;
    bool fromTable = false;
    double setup = 0;    // the factory (the scene's set-up), on the main thread
    double uploads = 0;  // texture uploads while the change was watched
    double longest = 0;  // the longest frame while watched
    int slow = 0;        // frames over 16.7 ms
    int frozen = 0;      // frames over 700 ms
    // Pictures read from their files and decoded while watched, set-up included: in a warm tour,
    // pictures the cache's budget had released.
    int picturesRead = 0;
};

struct TourResult {
    std::vector<Change> changes;
    std::map<std::string, std::vector<double>> engine, raw;  // frame costs by scene class or "fade"
    std::map<std::string, std::set<engine::TextureId>> textures;
    int frames = 0;
    int compared = 0;
    int mismatches = 0;
    std::string firstMismatch;
    int skippedCommands = 0;
    double gameSeconds = 0;
};

struct TourOptions {
    bool cold = false;  // empty the texture cache before each set-up and decode the files again raw
    bool replay = false;  // replay every frame raw and compare pixels
    bool draw = true;     // draw every frame (off: the headless runner's simulation)
    double waitScale = 1;
    float fade = kTourFade;
    std::vector<std::string> visit;  // the table's entries by name, in this order; none: all
};

TourResult tour(BenchGame& game, const TourOptions& opt);

// A table entry's scene built, its set-up timed, after forgetting what the
// last one loaded (and, for a cold set-up, every picture).
struct BuiltScene {
    engine::Ptr<engine::Scene> scene;
    double setup = 0;
};

BuiltScene buildScene(BenchGame& game, const SceneEntry& entry, bool emptyCache);
// The files a scene loaded, decoded again by plain SDL2_image / SDL2_ttf / SDL2_mixer calls,
// with the count of files in `files`: the thread's seconds.
double rawDecode(BenchGame& game, const std::vector<std::string>& pictures, int& files);
// Decodes one picture, one text and one sound raw, so that the first scene measured does not
// carry the decoders' first use (paging in their code, their tables).
void warmDecoders(BenchGame& game);
// Shows every scene once so that the tour after it finds their pictures decoded and uploaded.
void primeScenes(BenchGame& game);

}  // namespace bench
