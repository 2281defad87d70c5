// Every screen of the scene table visited in the real runner in a window, as
// a child gets there: taps through the menus (the parent lock answered from
// the dump, as a grown-up reads it), each screen's script from the table once
// it is on screen, and the runner's peak resident memory read before it quits.
// Needs a display (Xvfb does); in real time, so about a minute and a half.
//
//     WindowTour t = playWindowTour({.runner = "build/default/desktop/gloomberry",
//                                    .renderer = "software", .store = "/tmp/s"});
//     if (t.error.empty()) printf("%ld KiB\n", t.peakKib);
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct WindowTourOptions {
    std::string runner;    // the desktop runner's path
    std::string renderer;  // its --renderer
    std::string store;     // a store file of the tour's own
    double playScale = 1;  // scales the waits of the screens' own scripts (short smoke runs)
};

struct WindowTour {
    long peakKib = -1;  // the runner's VmHWM once every screen was shown
    // The high-water mark after each screen's own script, in the table's order.
    std::vector<std::pair<std::string, long>> peakAfter;
    int screens = 0;  // screens reached
    // Screens left out: their way in waits longer than a tour can (the
    // goodnight screen comes only after a play time of minutes).
    std::vector<std::string> skipped;
    double seconds = 0;
    std::string error;  // empty when every screen was reached and the runner ended well
};

WindowTour playWindowTour(const WindowTourOptions& options);

}  // namespace bench
