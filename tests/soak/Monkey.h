// The monkey soak: the game launched as the app launches it, then a seeded
// stream of random touches, drags, multi-taps, back keys, background and
// foreground pairs, long waits and restarts, with steered taps among them
// that read the scene-graph dump and head for screens not yet seen (and
// answer the parent lock from the question on screen, as a parent would).
// After every event it checks that the app is alive, that one scene runs,
// that the application object's and the stored counters are in their ranges,
// that no asset was missing or damaged, and that nothing is left behind by a
// scene. Every few frames one is drawn through the offscreen renderer.
//
//     soak::Monkey monkey({.events = 20000, .seed = 7, .folder = "/tmp/soak"});
//     soak::Report r = monkey.run();
//     if (!r.failure.empty()) puts(r.failure.c_str());
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/DumpReader.h"

namespace gloomberry {
class GameApplication;
}
namespace engine {
class SeededRandom;
}
namespace platform {
class SdlImageCodec;
class SdlFontRasterizer;
class SdlRenderer;
}  // namespace platform

namespace soak {

using testsupport::Dump;
using testsupport::DumpNode;
using testsupport::readDump;
using testsupport::readLockQuestion;

struct Options {
    long events = 20000;
    std::uint32_t seed = 1;
    std::string folder;  // for the store file; must exist
    std::string assetRoot;
};

struct Report {
    long events = 0;  // events survived
    long frames = 0;
    long drawn = 0;                      // frames drawn through the offscreen renderer
    std::set<std::string> drawnScreens;  // screens running when a frame was drawn
    int launches = 0;
    int locksOpened = 0;
    int locksAnswered = 0;              // right answers read from the dump
    std::map<std::string, int> visits;  // screen class -> times it came on
    long maxStrayNodes = 0;             // nodes alive outside the running scene, at a visit's start
    double peakHeapMiB = 0;
    std::string failure;  // empty: every check held
    long failedAt = -1;
    std::vector<std::string> lastEvents;  // the events before a failure
};

class Monkey {
public:
    explicit Monkey(Options options);
    ~Monkey();
    Report run();
    // The screens of the screen map that build (their factory makes a scene); it
    // launches the app of its own to find out.
    std::vector<std::string> builtScreens();

private:
    void launch();
    void shutdown();
    void frame();
    void frames(int n);
    void draw();
    void event();
    void steer();
    bool answerLock(const Dump& dump);
    void tapDesign(engine::Vec2 p);
    engine::Vec2 randomPoint();
    void settleAfterSteer(const std::string& from, const std::string& ident);
    void noteScene();
    bool check();
    void fail(const std::string& why);
    void note(std::string what);
    std::string running() const;

    Options options_;
    std::mt19937 random_;
    Report report_;
    long eventIndex_ = 0;
    bool failed_ = false;
    // The last event was the back key on the main menu, or kiosk mode's right lock answer.
    bool quitAllowed_ = false;

    std::unique_ptr<platform::SdlImageCodec> codec_;
    std::unique_ptr<platform::SdlFontRasterizer> fonts_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<engine::SeededRandom> platformRandom_;
    std::unique_ptr<gloomberry::GameApplication> app_;
    int logListener_ = 0;
    std::vector<std::string> missingAssets_;

    // What the steering has learnt: the screens, the controls seen on each,
    // which were tried, and where each led.
    std::map<std::string, std::set<std::string>> seen_;
    std::map<std::string, std::set<std::string>> tried_;
    std::map<std::string, std::map<std::string, std::string>> edges_;
    std::string lastSteerScene_, lastSteerIdent_;
    std::string scene_;  // the screen at the last check
    long sceneSince_ = 0;
    int fruitlessSteers_ = 0;
    bool sceneNoted_ = false;
    std::set<std::string> drawnThisLaunch_;  // screens whose first steady frame was drawn
    std::map<std::string, long> strayBaseline_;
    std::map<std::string, std::vector<double>> heapAtVisit_;
    std::vector<std::string> ring_;
};

}  // namespace soak
