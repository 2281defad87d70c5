// What the sections of the performance suite share (bench/gloomberry_bench.cpp
// runs them): the run's settings, the goals every section reads, the helpers
// that start the probes, and one entry point per section. Each section lives
// in its own file, bench/Section*.cpp, and adds its rows to the report.
//
//     Settings s{.smoke = true, .self = "/proc/self/exe"};
//     Report report; sectionStartup(s, report); report.print(stdout);
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/Report.h"

namespace bench {

constexpr double kFrameBudget = 1.0 / 60;  // 16.7 ms
constexpr double kFrozen = 0.7;            // a frame this long reads as a frozen app
constexpr double kColdChangeLimit = 0.1;   // the longest frame allowed around a cold change
// A scene change is watched until half a second after its fade.
constexpr int kFramesAfterFade = 30;
constexpr float kTourFade = 1.0f;  // the app's usual fade

struct Settings {
    bool smoke = false;
    std::set<std::string> only;
    std::string self;  // this executable, for the whole-process runs
    bool wants(const std::string& section) const {
        return only.empty() || only.count(section) != 0;
    }
    double waitScale() const { return smoke ? 0.1 : 1.0; }
};

std::string ms(double seconds);
// The folder of a path to an executable ("." for a bare name).
std::string exeDir(const std::string& self);
// This process's resident set, in bytes.
long residentBytes();
// Runs a program to its end: its standard output, and its exit status when asked (-1 if it
// did not exit normally).
std::string runChild(const std::vector<std::string>& args, int* status = nullptr);
// "key value" pairs, whitespace apart, as the probes print them.
std::map<std::string, double> keyValues(const std::string& text);
// Seconds from starting a start-up probe to the first frame it reports ("first_frame_ns T", T
// on CLOCK_MONOTONIC); -1 if it reported none.
double firstFrameSeconds(const std::vector<std::string>& command);
// The start-up probes of both sides launched in turn, `runs` times each; a launch that reported
// no frame is left out.
struct StartupTimes {
    std::vector<double> engine, raw;
};
StartupTimes alternateStartups(const std::vector<std::string>& engine,
                               const std::vector<std::string>& raw, int runs);
// A path of this run's own in the temporary folder, for a section's store or work folder.
std::string tempPath(const std::string& section);

// The sections, in the order the suite runs them (docs/performance.md numbers them).
void sectionScenes(const Settings& s, Report& report);      // SectionScenes.cpp
void sectionSprites(const Settings& s, Report& report);     // SectionSprites.cpp
void sectionStartup(const Settings& s, Report& report);     // SectionStartup.cpp
void sectionMemory(const Settings& s, Report& report);      // SectionMemory.cpp
void sectionSimulation(const Settings& s, Report& report);  // SectionSimulation.cpp
void sectionWindow(const Settings& s, Report& report);      // SectionWindow.cpp
void sectionGles(const Settings& s, Report& report);        // SectionGles.cpp
void sectionPictures(const Settings& s, Report& report);    // SectionPictures.cpp

// The memory section's child process (--memory-child).
void memoryChild(bool smoke);
// Each scene's steady frames for callgrind, one dump per scene (--callgrind).
void callgrindFrames();
// A scene's cold set-up and its raw decode for callgrind, a dump each (--callgrind-setup NAME).
void callgrindSetup(const std::string& name);
// Every SDL call of a scene's steady frame, timed on its own (--profile NAME).
void profileScene(const std::string& name);

}  // namespace bench
