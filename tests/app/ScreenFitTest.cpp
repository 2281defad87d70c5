// Every screen on the frame sizes of cheap phones, short tablets and wide
// screens: each control a person touches lies wholly inside the visible area,
// no play target lies under the back button, and the parent lock can be
// answered by taps on the smallest screen.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PictureButton.h"
#include "engine/TableView.h"
#include "kit/Screens.h"
#include "tests/support/DumpReader.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

constexpr engine::Size kFrames[] = {{800, 480},  {854, 480},   {960, 500},  {1024, 600},
                                    {1280, 720}, {2048, 1152}, {2732, 2048}};

// A screen of the tour: how it is reached, and the names of the nodes its
// touch listener tests (buttons and menu items are found by their class).
// Left out everywhere: the lock's dim background and panel, backdrops bigger
// than a short screen whose taps close the lock or do nothing, and the
// showcase's holder, a frame that runs past the screen's corner at every size
// around the showcase it holds (the showcase itself is checked).
struct Stop {
    const char* name;
    Screens::Factory create;
    std::vector<std::string> targets;  // name prefixes
    const char* lockOpener = nullptr;  // the control tapped to open the parent lock
};

const std::vector<Stop>& tour() {
    static const std::vector<Stop> stops = {
        {"MainMenuScene", &Screens::mainMenu, {"showcase"}},
        {"MainMenuScene with the lock", &Screens::mainMenu, {"showcase"}, "info"},
        {"SelectionScene", &Screens::picker, {}},
        {"Game02SelectionScene", &Screens::themePicker, {}},
        {"Game01Scene", &Screens::game01, {"rufo_head", "wolf_head_"}},
        {"Game02Scene", &Screens::game02, {"piece_"}},
        {"Game03Scene", &Screens::game03, {"hit_area_"}},
        {"Game04Scene", &Screens::game04, {"hat_"}},
        {"Game05Scene", &Screens::game05, {"piece_", "silhouette_"}},
        {"Game06Scene", &Screens::game06, {"hit_area_"}},
        {"Game07Scene", &Screens::game07, {"sticker_"}},
        {"DoorScene", &Screens::door, {"box_"}},
        {"FocusAreasScene", &Screens::focusAreas, {}},
        {"MoreAppsScene", &Screens::catalogue, {}},
        {"SettingsScene", &Screens::settings, {}},
        {"KioskSettingsScene", &Screens::kioskSettings, {}},
        {"PlaySettingsScene", &Screens::playSettings, {}},
        {"GoodnightScene", &Screens::goodnight, {}},
        {"GoodnightScene with the lock", &Screens::goodnight, {}, "grownups"},
        {"ProgressScene", &Screens::progress, {}},
    };
    return stops;
}

// "name [x, y, w, h]": a node and its box, as the failures list them.
std::string named(const engine::Node& n, const engine::Rect& b) {
    std::ostringstream s;
    s << n.getName() << " [" << b.minX() << ", " << b.minY() << ", " << b.size.width << ", "
      << b.size.height << "]";
    return s.str();
}

bool startsWithAny(const std::string& name, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

class ScreenFit : public SceneFixture {
protected:
    // Every stop of the tour at every frame size, as a child first sees it
    // (built at set-up; the hats wait raised), then check(stop, visible size)
    // with failures naming the frame and the stop.
    template <class Check>
    void visitEveryStopAtEveryFrame(Check check) {
        for (const engine::Size frameSize : kFrames) {
            launch(frameSize);
            const engine::Size v = director().getVisibleSize();
            for (const Stop& stop : tour()) {
                app().stagePicks = {1, 2, 1};
                app().stageCounter = stop.create == &Screens::game02 ? 1 : 0;
                app().levelCounter = 0;
                show(stop.create());
                runFor(0.1);
                if (stop.lockOpener) tapNode(stop.lockOpener);
                SCOPED_TRACE(std::to_string(static_cast<int>(frameSize.width)) + "x" +
                             std::to_string(static_cast<int>(frameSize.height)) + " (visible " +
                             std::to_string(v.width) + " x " + std::to_string(v.height) + "), " +
                             stop.name);
                const std::string name = stop.name;
                ASSERT_EQ(runningClass(), name.substr(0, name.find(' ')));
                check(stop, v);
            }
        }
    }

    // "name [x, y, w, h]" for every touchable node not wholly on screen; rows
    // of a scrolling list are held to the sides only (they scroll in and out).
    std::vector<std::string> offScreen(const Stop& stop) {
        const engine::Size v = director().getVisibleSize();
        constexpr float kSlack = 0.5f;
        std::vector<std::string> out;
        std::function<void(engine::Node*, bool)> visit = [&](engine::Node* n, bool inList) {
            if (!n->isVisible()) return;
            inList = inList || dynamic_cast<engine::TableView*>(n) != nullptr;
            auto* button = dynamic_cast<engine::PictureButton*>(n);
            static const std::set<std::string> kLeftOut = {"lock_dim", "lock_panel",
                                                           "showcase_holder"};
            const bool touchable =
                kLeftOut.count(n->getName()) == 0 &&
                ((button && button->isEnabled()) || startsWithAny(n->getName(), stop.targets));
            if (touchable) {
                const engine::Rect b = n->getWorldBoundingBox();
                const bool sides = b.minX() >= -kSlack && b.maxX() <= v.width + kSlack;
                const bool ends = b.minY() >= -kSlack && b.maxY() <= v.height + kSlack;
                if (!sides || (!inList && !ends)) out.push_back(named(*n, b));
            }
            for (const auto& c : n->getChildren()) visit(c.get(), inList);
        };
        visit(director().getRunningScene(), false);
        return out;
    }

    // "name [x, y, w, h]" for every play target (the stop's names) a quarter
    // of which or more lies under the back button or the hear-it-again
    // button: a touch there would leave the game or replay the question.
    // (Box corners that touch them are the layouts' own, and leave the
    // picture clear.)
    std::vector<std::string> underTheCornerButtons(const Stop& stop) {
        std::vector<std::string> out;
        for (const char* corner : {"back", "hear"})
            if (engine::Node* button = node(corner)) underButton(stop, *button, out);
        return out;
    }
    void underButton(const Stop& stop, engine::Node& button, std::vector<std::string>& out) {
        const engine::Rect k = button.getWorldBoundingBox();
        std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
            if (!n->isVisible()) return;
            if (startsWithAny(n->getName(), stop.targets)) {
                const engine::Rect b = n->getWorldBoundingBox();
                const float w = std::min(b.maxX(), k.maxX()) - std::max(b.minX(), k.minX());
                const float h = std::min(b.maxY(), k.maxY()) - std::max(b.minY(), k.minY());
                if (w > 0 && h > 0 && w * h >= b.size.width * b.size.height / 4)
                    out.push_back(named(*n, b));
            }
            for (const auto& c : n->getChildren()) visit(c.get());
        };
        visit(director().getRunningScene());
    }
};

TEST_F(ScreenFit, EveryControlOfEveryScreenLiesInsideTheVisibleArea) {
    visitEveryStopAtEveryFrame([this](const Stop& stop, engine::Size) {
        EXPECT_EQ(offScreen(stop), std::vector<std::string>{});
        EXPECT_EQ(underTheCornerButtons(stop), std::vector<std::string>{});
    });
}

// Where a screen's title is: drawn in a node's picture, as fractions of that
// node's box from its lower-left corner (the lettering and its outline).
struct Title {
    const char* stop;
    const char* node;
    float x0, y0, x1, y1;
};
constexpr Title kTitles[] = {
    {"SettingsScene", "background", 0.437f, 0.8685f, 0.563f, 0.9167f},
    {"MoreAppsScene", "background", 0.4222f, 0.8711f, 0.5787f, 0.9154f},
    {"FocusAreasScene", "background", 0.3935f, 0.7956f, 0.6083f, 0.8411f},
    {"MainMenuScene with the lock", "lock_panel", 0.3187f, 0.8679f, 0.6833f, 0.9036f},
};

// Two controls a person can press that share ground: a tap there does what
// the upper one does, whatever the child aimed at. The lock's dim background
// and panel lie under its keys on purpose (a tap beside a key is caught), and
// while the lock is up its dim background takes every touch beneath it, so
// only the lock's own controls count.
std::vector<std::string> overlappingControls() {
    constexpr float kSlack = 0.5f;
    std::vector<std::pair<engine::Node*, engine::Rect>> controls;
    engine::Node* root = engine::Director::getInstance()->getRunningScene();
    std::function<engine::Node*(engine::Node*)> shownDim = [&](engine::Node* n) -> engine::Node* {
        if (!n->isVisible()) return nullptr;
        if (n->getName() == "lock_dim") return n;
        for (const auto& c : n->getChildren())
            if (engine::Node* d = shownDim(c.get())) return d;
        return nullptr;
    };
    if (engine::Node* dim = shownDim(root)) root = dim->getParent();
    std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
        if (!n->isVisible()) return;
        auto* button = dynamic_cast<engine::PictureButton*>(n);
        if (button && button->isEnabled() && n->getName() != "lock_dim" &&
            n->getName() != "lock_panel")
            controls.emplace_back(n, n->getWorldBoundingBox());
        for (const auto& c : n->getChildren()) visit(c.get());
    };
    visit(root);
    std::vector<std::string> out;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const engine::Rect& a = controls[i].second;
            const engine::Rect& b = controls[j].second;
            const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
            const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
            if (w > kSlack && h > kSlack)
                out.push_back(named(*controls[i].first, a) + " and " +
                              named(*controls[j].first, b));
        }
    return out;
}

TEST_F(ScreenFit, NoTwoControlsOverlapAndEveryTitleIsOnScreen) {
    visitEveryStopAtEveryFrame([this](const Stop& stop, engine::Size v) {
        EXPECT_EQ(overlappingControls(), std::vector<std::string>{});
        for (const Title& t : kTitles) {
            if (std::string(t.stop) != stop.name) continue;
            engine::Node* n = node(t.node);
            ASSERT_NE(n, nullptr) << t.node;
            const engine::Rect b = n->getWorldBoundingBox();
            const engine::Rect title{b.minX() + t.x0 * b.size.width,
                                     b.minY() + t.y0 * b.size.height, (t.x1 - t.x0) * b.size.width,
                                     (t.y1 - t.y0) * b.size.height};
            EXPECT_TRUE(title.minX() >= 0 && title.maxX() <= v.width && title.minY() >= 0 &&
                        title.maxY() <= v.height)
                << "the title in " << t.node << " lies at [" << title.minX() << ", " << title.minY()
                << ", " << title.size.width << ", " << title.size.height << "]";
        }
    });
}

// On the smallest screens the keypad is the same number of taps as anywhere:
// the centre of each digit is a pixel of the frame, and answers made of every
// digit open the page.
TEST_F(ScreenFit, EveryLockQuestionCanBeAnsweredByTapsAt800x480) {
    const engine::Size frameSize{800, 480};
    std::set<int> used;
    for (std::uint32_t seed = 1; used.size() < 9 && seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        launch(frameSize, seed);
        show(Screens::mainMenu());
        frame();
        clearTrace();
        auto tapOnScreen = [&](const std::string& name) {
            const engine::Vec2 p = pixel(centreOf(name));
            EXPECT_TRUE(p.x >= 0 && p.x < frameSize.width && p.y >= 0 && p.y < frameSize.height)
                << name << " is tapped off the frame at " << p.x << ", " << p.y;
            tapNode(name);
        };
        tapOnScreen("info");
        const std::string question =
            static_cast<engine::Label*>(node("lock_question"))->getString();
        int digits[3] = {};
        ASSERT_TRUE(testsupport::readLockQuestion(question, digits)) << question;
        for (int d : digits) {
            tapOnScreen("digit_" + std::to_string(d));
            used.insert(d);
        }
        runFor(0.3);
        EXPECT_EQ(count("correct input for INFO"), 1);
        runFor(1.1);
        EXPECT_EQ(runningClass(), "FocusAreasScene");
    }
    EXPECT_EQ(used.size(), 9u) << "every digit was part of an answer";
}

}  // namespace
}  // namespace gloomberry::testing
