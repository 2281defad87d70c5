#include "tests/soak/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneDump.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/TextureCache.h"
#include "engine/Trace.h"
#include "engine/View.h"
#include "host/GameStart.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
// gcc announces the address sanitizer with a macro and clang through __has_feature, hence the two
// tests. Left undefined, SOAK_ASAN counts as 0 in the #if below.
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if SOAK_ASAN
// From the sanitizer runtime (gcc ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace soak {
namespace {

// Game time advances by this fixed step, not by the wall clock, so frame counts in this file
// convert directly: 60 frames are one second.
constexpr double kFrame = 1.0 / 60;
// Every this many frames one is drawn through the offscreen renderer (once
// every eight seconds of game time), and so is the first steady frame of each
// screen a launch comes to: every screen, fades and sprites mid-animation are
// drawn, while the soak's run time grows by a fraction (a frame costs a few
// milliseconds to draw; the soak runs over half a million).
constexpr long kDrawEvery = 480;
constexpr int kBackKey = 6;
// Stands for the back key among the control idents, so steering can see, try and map it like a
// button.
constexpr const char* kBack = "#back";

// Device frames the app meets: one per display-policy rule.
constexpr engine::Size kFrames[] = {{2560, 1600}, {2048, 1152}, {1920, 1080}, {1024, 600},
                                    {1280, 720},  {960, 500},   {800, 480}};

// Stored keys and the values they may hold while the app runs.
struct StoredRange {
    const char* key;
    // Both ends are allowed values; low == high pins the key to one value.
    int low, high;
};
constexpr StoredRange kStoredRanges[] = {
    {gloomberry::StoredKeys::kFirstTime, 1, 1},
    {gloomberry::StoredKeys::kKidozCounterCompleted, 0, 3},
    {gloomberry::StoredKeys::kKidozCounterAborted, 0, 3},
    {gloomberry::StoredKeys::kRateCounter, 0, 3},
    {gloomberry::StoredKeys::kRateUs, 0, 0},
    {gloomberry::StoredKeys::kMoreSectionRateUs, 0, 0},
};

// Bytes in use, not bytes held from the system, so freed memory does not count as growth. The
// sanitizer puts its own allocator in place of malloc, which is why that build asks its runtime
// instead.
double heapMiB() {
#if SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    // uordblks covers blocks in use inside the arenas and hblkhd the large ones mapped on their
    // own; without the second, big buffers would be missed.
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1 << 20);
#endif
}

// Counts n itself and its whole subtree; n must not be null.
long nodesIn(const engine::Node* n) {
    long count = 1;
    for (const auto& c : n->getChildren()) count += nodesIn(c.get());
    return count;
}

// The controls a person could touch: shown, on screen, and named or enabled
// (text is none);
// backgrounds that cover the screen are left to the random taps.
std::vector<std::pair<std::string, const DumpNode*>> controls(const Dump& d) {
    std::vector<std::pair<std::string, const DumpNode*>> out;
    const float W = d.visibleWidth, H = d.visibleHeight;
    for (const DumpNode* n : d.shown()) {
        // Text is read, not touched: a page of titles and values would spend the
        // steered taps on them and seldom reach its buttons.
        if (n->cls == "Scene" || n->cls == "Menu" || n->cls == "Label" || n->w <= 0 || n->h <= 0)
            continue;
        const bool named = !n->name.empty();
        const bool enabled = n->enabled.value_or(false);
        if (!named && !enabled) continue;
        const float cx = n->centreX(), cy = n->centreY();
        if (cx < 0 || cy < 0 || cx > W || cy > H) continue;
        if (n->w * n->h > 0.8f * W * H) continue;
        std::string ident = named    ? n->name
                            : n->tag ? n->cls + "#" + std::to_string(*n->tag)
                                     : n->cls + "@" + std::to_string(static_cast<int>(cx / 20)) +
                                           "," + std::to_string(static_cast<int>(cy / 20));
        out.emplace_back(std::move(ident), n);
    }
    return out;
}

}  // namespace

Monkey::Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {
    codec_ = std::make_unique<platform::SdlImageCodec>();
    fonts_ = std::make_unique<platform::SdlFontRasterizer>();
    engine::Log::setEchoToStderr(false);
    logListener_ = engine::Log::addListener([this](const std::string& line) {
        // The real pack never reaches the texture cache's ceiling either.
        if (line.rfind("Missing asset", 0) == 0 || line.rfind("Damaged asset", 0) == 0 ||
            line.rfind("Unreadable asset", 0) == 0 || line.rfind("TextureCache: picture", 0) == 0)
            missingAssets_.push_back(line);
    });
}

Monkey::~Monkey() {
    shutdown();
    engine::Log::removeListener(logListener_);
}

// Gives an empty string when there is no director or no running scene, so notes can be written at
// such times too.
std::string Monkey::running() const {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* s = d ? d->getRunningScene() : nullptr;
    return s ? s->screenClassName() : "";
}

void Monkey::note(std::string what) {
    // The screen is read as the note is made, so a note written before an action names the screen
    // the action started from.
    ring_.push_back(std::to_string(eventIndex_) + " " + running() + ": " + std::move(what));
    if (ring_.size() > 25) ring_.erase(ring_.begin());
}

void Monkey::fail(const std::string& why) {
    // The first failure wins. Later ones, such as nodes found alive by the shutdown that follows,
    // may only be its consequences and must not replace its reason, index or events.
    if (failed_) return;
    failed_ = true;
    report_.failure = why;
    report_.failedAt = eventIndex_;
    report_.lastEvents = ring_;
}

void Monkey::launch() {
    const engine::Size frame = kFrames[random_() % std::size(kFrames)];
    renderer_ = platform::SdlRenderer::createOffscreen(static_cast<int>(frame.width),
                                                       static_cast<int>(frame.height));
    platformRandom_ = std::make_unique<engine::SeededRandom>(static_cast<std::uint32_t>(random_()));
    engine::Platform platform;
    platform.renderer = renderer_.get();
    platform.images = codec_.get();
    platform.fonts = fonts_.get();
    platform.random = platformRandom_.get();
    platform.frameSize = frame;
    engine::FileUtils::get().setSearchPaths({});
    host::GameStart::startEngine({.platform = platform,
                                  .assetRoot = options_.assetRoot,
                                  .storePath = options_.folder + "/store"});
    // As the headless runner: a picture that fails on a decode worker is reported at once.
    engine::Director::getInstance()->textureCache().setWaitForDecodesEachFrame(true);
    gloomberry::Analytics::setSink(nullptr);
    std::string error;
    if (!host::GameStart::launch([this] { app_ = std::make_unique<gloomberry::GameApplication>(); },
                                 error))
        fail(error);
    // Every other launch under a grown-up's play-time limit: the day's count
    // goes on across launches, so the goodnight screen comes now and then.
    if (random_() % 2 == 0) engine::Director::getInstance()->settings().playTimeMinutes = 10;
    ++report_.launches;
    if (std::getenv("SOAK_DEBUG") && !ring_.empty())
        std::fprintf(stderr, "launch after: %s\n", ring_.back().c_str());
    note("launch on a " + std::to_string(static_cast<int>(frame.width)) + "x" +
         std::to_string(static_cast<int>(frame.height)) + " frame");
    scene_.clear();
    sceneSince_ = eventIndex_;
    sceneNoted_ = false;
    strayBaseline_.clear();
    heapAtVisit_.clear();
    drawnThisLaunch_.clear();
    engine::Store& store = engine::Director::getInstance()->store();
    if (store.getInteger(gloomberry::StoredKeys::kKidozCounterCompleted) != 0 ||
        store.getInteger(gloomberry::StoredKeys::kKidozCounterAborted) != 0)
        fail("a launch left the ad counters other than 0");
}

void Monkey::shutdown() {
    // Makes a second call harmless: the destructor calls this again after run() has already shut
    // down.
    if (!app_ && !engine::Director::getInstance()) return;
    app_.reset();
    engine::Director::shutdown();
    renderer_.reset();
    // With the app and the director gone nobody should own a node any more, so the count must be
    // exactly 0. This holds at restarts too, not only at the end of the run.
    if (const long alive = engine::Node::liveCount(); alive != 0)
        fail(std::to_string(alive) +
             " nodes outlived the director (a reference cycle or a static holds them)");
}

void Monkey::frame() {
    engine::Director* d = engine::Director::getInstance();
    // Does nothing once the app has ended, so an event may go on with its remaining frames;
    // check() then decides whether the end was allowed.
    if (!d || d->isEnded()) return;
    d->mainLoop(kFrame);
    // The counter runs on across launches, so short launches do not put off the periodic draw.
    if (++report_.frames % kDrawEvery == 0) draw();
}

void Monkey::draw() {
    engine::Director* d = engine::Director::getInstance();
    if (!d || d->isEnded()) return;
    d->drawFrame();
    ++report_.drawn;
    report_.drawnScreens.insert(running());
}

void Monkey::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

engine::Vec2 Monkey::randomPoint() {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // A little beyond the edges too: fingers slip off the screen.
    std::uniform_real_distribution<float> x(-0.05f * v.width, 1.05f * v.width);
    // On a 1000-unit-wide view x runs from -50 to 1050; height is treated alike.
    std::uniform_real_distribution<float> y(-0.05f * v.height, 1.05f * v.height);
    return {x(random_), y(random_)};
}

// Takes design coordinates, as the dump gives them, and converts them to the screen coordinates
// the director expects. The frame in between lets the game see the finger down before it lifts.
void Monkey::tapDesign(engine::Vec2 p) {
    engine::Director* d = engine::Director::getInstance();
    const engine::Vec2 px = d->view().designToScreen().apply(p);
    d->touchBegan(px);
    frame();
    d->touchEnded(px);
}

std::vector<std::string> Monkey::builtScreens() {
    launch();
    std::vector<std::string> built;
    for (const gloomberry::Screens::Screen& s : gloomberry::Screens::all()) {
        // The scene is local to the loop body, so this reference is gone before shutdown() counts
        // the nodes still alive.
        const auto scene = s.create();
        if (scene && scene->screenClassName() == s.className) built.push_back(s.className);
    }
    shutdown();
    return built;
}

Report Monkey::run() {
    launch();
    for (eventIndex_ = 0; eventIndex_ < options_.events && !failed_; ++eventIndex_) {
        event();
        // events counts only those whose check held. If event index 5 is the first to fail, events
        // stays 5 and failedAt is 5.
        if (!failed_ && check()) report_.events = eventIndex_ + 1;
    }
    // Can still fail the run through the node count; after a full run failedAt then equals
    // options_.events, one past the last event.
    shutdown();
    report_.peakHeapMiB = std::max(report_.peakHeapMiB, heapMiB());
    return report_;
}

void Monkey::event() {
    engine::Director* d = engine::Director::getInstance();
    // The permission lasts for one event: the branches that may rightly end the app grant it
    // again, and check() reads it afterwards.
    quitAllowed_ = false;
    // A child who is stuck (or a screen with no way out) closes the app and
    // opens it again; so does one now and then, mid-game.
    const bool stuck = eventIndex_ - sceneSince_ > 400 || fruitlessSteers_ > 40;
    std::uniform_int_distribution<int> percent(0, 999);
    // The thresholds below are cumulative, in thousandths: 0 restarts, 1 to 299 steer (29.9%), 300
    // to 479 tap (18%), and so on. Widening one band narrows the next.
    const int roll = percent(random_);
    if (stuck || roll < 1) {
        note(stuck ? "stuck: close the app and open it again"
                   : "close the app mid-play and open it again");
        engine::Store& store = d->store();
        // Read before the shutdown, which ends the director that holds this store; the file must
        // give the same number afterwards.
        const int rate = store.getInteger(gloomberry::StoredKeys::kRateCounter);
        shutdown();
        // A store of its own reads the file again, so the comparison is with what was really
        // written and not with values in the director's memory.
        engine::Store onDisk;
        onDisk.open(options_.folder + "/store");
        if (onDisk.getInteger(gloomberry::StoredKeys::kFirstTime) != 1 ||
            onDisk.getInteger(gloomberry::StoredKeys::kRateCounter) != rate)
            fail("a stored value was lost across a restart");
        fruitlessSteers_ = 0;
        launch();
        // d still refers to the director that was shut down, so nothing below may run after a
        // restart.
        return;
    }
    // Drawn even for the moves that do not use it, so it is part of the random sequence of a seed.
    const engine::Vec2 p = randomPoint();
    auto px = [&](engine::Vec2 design) { return d->view().designToScreen().apply(design); };
    if (roll < 300) {
        steer();
    } else if (roll < 480) {
        note("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
        tapDesign(p);
    } else if (roll < 560) {
        const engine::Vec2 q = randomPoint();
        const int steps = 1 + static_cast<int>(random_() % 60);
        note("drag to " + std::to_string(q.x) + " " + std::to_string(q.y) + " in " +
             std::to_string(steps) + " frames");
        d->touchBegan(px(p));
        for (int i = 1; i <= steps; ++i) {
            frame();
            // The finger moves in equal parts and the last step lands on q: with 4 steps it is at
            // 25, 50, 75 and 100% of the way.
            d->touchMoved(px(p + (q - p) * (static_cast<float>(i) / steps)));
        }
        if (random_() % 8 == 0)
            d->touchCancelled(px(q));
        else
            d->touchEnded(px(q));
    } else if (roll < 620) {
        const int taps = 2 + static_cast<int>(random_() % 5);
        note("multi-tap x" + std::to_string(taps));
        for (int i = 0; i < taps; ++i) {
            d->touchBegan(px(p));
            // Half the taps lift within the same frame they began, so the game also meets a press
            // and release with no update between them.
            if (random_() % 2) frame();
            d->touchEnded(px(p));
            frames(static_cast<int>(random_() % 3));
        }
    } else if (roll < 650) {
        const engine::Vec2 q = randomPoint();
        note("two fingers");
        d->touchBegan(px(p));
        frame();
        // The second touch begins while the first is still down, and the first is lifted last.
        d->touchBegan(px(q));
        d->touchMoved(px(q));
        frame();
        d->touchEnded(px(q));
        d->touchEnded(px(p));
    } else if (roll < 700) {
        // On the main menu the back key ends the app; a restart costs a whole
        // launch, so only one back key in ten gets through there.
        if (running() == "MainMenuScene" && random_() % 10 != 0) {
            note("back key held back on the main menu");
            frame();
            return;
        }
        note("back key");
        // Worked out before the key is sent, because the key may change which screen is running.
        quitAllowed_ = running() == "MainMenuScene";
        d->keyDown(kBackKey);
        d->keyUp(kBackKey);
    } else if (roll < 715) {
        // Codes run from 0 to 299 and include the back key, so this branch has to grant the quit
        // as well.
        const int code = static_cast<int>(random_() % 300);
        note("key " + std::to_string(code));
        quitAllowed_ = code == kBackKey && running() == "MainMenuScene";
        d->keyDown(code);
        d->keyUp(code);
    } else if (roll < 745) {
        const int away = static_cast<int>(random_() % 120);
        note("background for " + std::to_string(away) + " frames, then foreground");
        app_->applicationDidEnterBackground();
        // The main loop keeps running while the app believes it is in the background.
        frames(away);
        if (random_() % 4 == 0) tapDesign(p);  // a touch that arrives while away
        app_->applicationWillEnterForeground();
    } else if (roll < 960) {
        const int n = 1 + static_cast<int>(random_() % 20);
        note("wait " + std::to_string(n) + " frames");
        frames(n);
    } else {
        // 120 to 599 frames, or 2 to just under 10 seconds of game time.
        const int n = 120 + static_cast<int>(random_() % 480);
        note("long wait " + std::to_string(n) + " frames");
        frames(n);
    }
    // Gives the last input of the event a frame to take effect before check() looks at the result.
    frame();
}

void Monkey::steer() {
    engine::Director* d = engine::Director::getInstance();
    if (d->isInTransition()) {
        note("steer: wait out the fade");
        frames(10);
        return;
    }
    const auto dump = readDump(engine::dumpScene(*d));
    if (!dump) {
        fail("the scene-graph dump does not read as JSON");
        return;
    }
    if (answerLock(*dump)) return;
    // With switch scanning on, any touch taps what the ring shows, so a steer
    // could not aim: the random events play with it on until the next steer,
    // which turns it off for the session as a grown-up would.
    if (d->settings().scanning) {
        note("steer: switch scanning off");
        d->settings().scanning = false;
    }

    const std::string here = dump->scene;
    auto found = controls(*dump);
    for (const auto& [ident, n] : found) seen_[here].insert(ident);
    seen_[here].insert(kBack);

    auto hasWork = [&](const std::string& s) {
        if (!report_.visits.count(s)) return true;
        for (const auto& ident : seen_[s])
            if (!tried_[s].count(ident)) return true;
        return false;
    };
    std::vector<std::string> choices;
    // Buttons first, as a person tries them: a page of many labels (the
    // settings) is otherwise left, stuck, before its way on is found.
    for (const auto& [ident, n] : found)
        if (n->enabled.value_or(false) && !tried_[here].count(ident)) choices.push_back(ident);
    // The way out last: a page with several ways on (the settings page's own pages) is
    // otherwise left by its close button before most of them are seen.
    if (choices.size() > 1)
        std::erase_if(choices, [](const std::string& ident) { return ident == "close"; });
    if (choices.empty())
        for (const auto& ident : seen_[here])
            if (!tried_[here].count(ident)) choices.push_back(ident);
    if (choices.empty()) {
        // Breadth first over what is known to the nearest screen with work left.
        std::map<std::string, std::string> firstStep;
        std::deque<std::string> queue{here};
        firstStep[here] = "";
        while (!queue.empty() && choices.empty()) {
            const std::string s = queue.front();
            queue.pop_front();
            for (const auto& [ident, to] : edges_[s]) {
                if (firstStep.count(to)) continue;
                firstStep[to] = s == here ? ident : firstStep[s];
                if (hasWork(to)) {
                    choices.push_back(firstStep[to]);
                    break;
                }
                queue.push_back(to);
            }
        }
    }
    if (choices.empty())
        for (const auto& ident : seen_[here])
            if (!(ident == kBack && here == "MainMenuScene")) choices.push_back(ident);
    if (choices.empty()) choices.push_back(kBack);
    const std::string ident = choices[random_() % choices.size()];

    note("steer: " + ident);
    if (ident == kBack) {
        d->keyDown(kBackKey);
        d->keyUp(kBackKey);
        quitAllowed_ = here == "MainMenuScene";
    } else {
        const DumpNode* target = nullptr;
        for (const auto& [i, n] : found)
            if (i == ident) target = n;
        if (!target) {
            // Seen before but not on screen now (a hidden panel): try another time.
            return;
        }
        tapDesign({target->centreX(), target->centreY()});
    }
    lastSteerScene_ = here;
    lastSteerIdent_ = ident;
    settleAfterSteer(here, ident);
}

// Runs frames until the effect of a steered move has settled, then records where it led. After a
// fade it stops on the first frame out of it; without one it stops after 102 frames; 240 frames (4
// seconds) is the limit in either case.
void Monkey::settleAfterSteer(const std::string& from, const std::string& ident) {
    engine::Director* d = engine::Director::getInstance();
    bool faded = false;
    for (int i = 0; i < 240 && d && !d->isEnded(); ++i) {
        frame();
        if (d->isInTransition())
            faded = true;
        else if (faded || i > 100)
            break;
    }
    // Marked before the ended check, so a control that quits the app also counts as tried and is
    // not picked as untried after the restart.
    tried_[from].insert(ident);
    if (!d || d->isEnded()) return;  // it ends the app: tried, and leads nowhere to go on from
    const std::string to = running();
    // A control that leads elsewhere than last time overwrites its old edge.
    edges_[from][ident] = to;
    // Many steered taps in a row that change nothing mean a dead end (a
    // game that needs winning): the child restarts.
    fruitlessSteers_ = to == from ? fruitlessSteers_ + 1 : 0;
}

// Returns true if a lock question with a complete keypad was found and three digits were tapped,
// so steer() has nothing more to do in this event. A question without a full keypad is passed
// over.
bool Monkey::answerLock(const Dump& dump) {
    for (const DumpNode* n : dump.shown()) {
        int digits[3];
        if (!n->text || !readLockQuestion(*n->text, digits)) continue;
        // The keypad: the nearest ancestor holding shown buttons tagged 1 to 9.
        for (const DumpNode* box = n->parent; box; box = box->parent) {
            // Indexed by the digit itself; slot 0 stays unused, which is why the count below
            // starts at 1.
            const DumpNode* keys[10] = {};
            // A std::function, because a plain lambda could not call itself by name. A hidden node
            // cuts off its whole subtree.
            std::function<void(const DumpNode&)> walk = [&](const DumpNode& c) {
                if (!c.shown) return;
                if (c.tag && *c.tag >= 1 && *c.tag <= 9 && c.enabled.value_or(true) && c.w > 0)
                    keys[*c.tag] = &c;
                for (const DumpNode& k : c.children) walk(k);
            };
            walk(*box);
            // A missing digit means this ancestor holds only part of the keypad, so the search
            // climbs to its parent.
            if (std::count(std::begin(keys) + 1, std::end(keys), nullptr) != 0) continue;
            ++report_.locksOpened;
            const bool right = random_() % 8 != 0;  // now and then a child's guess
            if (!right)
                for (int& digit : digits) digit = 1 + static_cast<int>(random_() % 9);
            note(std::string("parent lock: ") + (right ? "answer " : "guess ") +
                 std::to_string(digits[0]) + std::to_string(digits[1]) + std::to_string(digits[2]) +
                 " to '" + *n->text + "'");
            // In kiosk mode (the settings page can turn it on) the lock may be
            // the one that guards quitting, and its right answer ends the app.
            quitAllowed_ = right && dump.scene == "MainMenuScene" &&
                           engine::Director::getInstance()->settings().kiosk;
            // The positions come from the one dump taken before the first tap. Each digit gets two
            // frames, one while it is held and one after it is let go.
            for (int digit : digits) {
                tapDesign({keys[digit]->centreX(), keys[digit]->centreY()});
                frame();
            }
            const std::string before = dump.scene;
            settleAfterSteer(before, "#lock");
            if (running() != before) {
                // Counts only answers read from the question that also changed the screen; a lucky
                // guess is left out.
                if (right) ++report_.locksAnswered;
                // The control that opened the lock leads where the answer led.
                if (lastSteerScene_ == before) edges_[before][lastSteerIdent_] = running();
            }
            return true;
        }
    }
    return false;
}

void Monkey::noteScene() {
    engine::Director* d = engine::Director::getInstance();
    const std::string now = running();
    // Screens are told apart by class name, so a scene replaced by another of the same class
    // continues the same visit.
    if (now != scene_) {
        scene_ = now;
        sceneSince_ = eventIndex_;
        sceneNoted_ = false;
    }
    // Measures once per visit and waits for the fade to end, because until then the outgoing
    // scene's nodes would count as strays.
    if (sceneNoted_ || d->isInTransition()) return;
    sceneNoted_ = true;
    if (drawnThisLaunch_.insert(now).second) draw();
    const int visit = ++report_.visits[now];
    // Memory from one visit to the next: nodes alive outside the running
    // scene, and the heap, measured as each visit starts.
    const long stray = engine::Node::liveCount() - nodesIn(d->getRunningScene());
    report_.maxStrayNodes = std::max(report_.maxStrayNodes, stray);
    auto& baseline = strayBaseline_[now];
    if (visit <= 2)
        baseline = std::max(baseline, stray);
    else if (stray > baseline + 32)
        fail(std::to_string(stray) + " nodes alive outside the running " + now + " at its visit " +
             std::to_string(visit) + " (at most " + std::to_string(baseline) + " before)");
    d->textureCache().finishDecoding();  // the cache's size counts pictures still being decoded
    const double heapNow = heapMiB();
    report_.peakHeapMiB = std::max(report_.peakHeapMiB, heapNow);
    // The texture cache keeps every picture it has decoded, by design, so a
    // visit to a new screen between two visits of this one grows it; what
    // must not grow is the rest.
    const double heap =
        heapNow - static_cast<double>(d->textureCache().byteSize()) / (1024.0 * 1024.0);
    auto& heaps = heapAtVisit_[now];
    heaps.push_back(heap);
    // Compares from the fourth visit in a launch with the second, leaving room for a quarter more
    // plus 64 MiB: 100 MiB at the second visit allows up to 189.
    if (heaps.size() > 3 && heap > heaps[1] * 1.25 + 64)
        fail("the heap beside the texture cache grew from " + std::to_string(heaps[1]) +
             " MiB at the second visit of " + now + " to " + std::to_string(heap) +
             " MiB at visit " + std::to_string(heaps.size()));
}

// The tests run from the most basic to the most detailed, and later ones rely on earlier ones: the
// counters need a live app, and noteScene() needs a running scene.
bool Monkey::check() {
    engine::Director* d = engine::Director::getInstance();
    if (!d || !app_) {
        fail("the app is gone");
        return false;
    }
    if (d->isEnded()) {
        if (!quitAllowed_) {
            fail("the app ended without the back key on the main menu (or kiosk mode's lock)");
            return false;
        }
        note("the app ended (back key on the main menu); open it again");
        // The restart belongs to the same event. Both calls can fail in their own right, over
        // leaked nodes or the ad counters, so the result is read from failed_.
        shutdown();
        launch();
        return !failed_;
    }
    engine::Scene* scene = d->getRunningScene();
    const long scenes = engine::Node::liveSceneCount();
    // A fade may keep the outgoing and the incoming scene alive together; outside a fade a second
    // scene means the old one was not released.
    if (!scene || scenes < 1 || scenes > (d->isInTransition() ? 2 : 1)) {
        fail(std::to_string(scenes) + " scenes alive, " + (scene ? "one running" : "none running") +
             (d->isInTransition() ? ", during a fade" : ""));
        return false;
    }
    const gloomberry::GameApplication& a = *app_;
    const bool appInRange = (a.pickerMusicOn == 0 || a.pickerMusicOn == 1) && a.stageCounter >= 0 &&
                            a.levelCounter >= 0 && a.levelCounter <= 3 && a.storeKind == 2 &&
                            std::all_of(a.stagePicks.begin(), a.stagePicks.end(),
                                        [](int v) { return v >= 0 && v <= 99; });
    if (!appInRange) {
        fail("application counters out of range: pickerMusicOn " + std::to_string(a.pickerMusicOn) +
             ", stageCounter " + std::to_string(a.stageCounter) + ", levelCounter " +
             std::to_string(a.levelCounter) + ", storeKind " + std::to_string(a.storeKind) +
             ", stagePicks " + std::to_string(a.stagePicks[0]) + " " +
             std::to_string(a.stagePicks[1]) + " " + std::to_string(a.stagePicks[2]));
        return false;
    }
    for (const StoredRange& r : kStoredRanges) {
        const int v = d->store().getInteger(r.key);
        if (v < r.low || v > r.high) {
            fail(std::string("stored \"") + r.key + "\" is " + std::to_string(v));
            return false;
        }
    }
    if (!missingAssets_.empty()) {
        fail(missingAssets_.front() + " (on " + running() + ")");
        return false;
    }
    // Comes last because it walks the running scene's tree without a null test. An asset its own
    // draw finds missing is reported by the check after the next event.
    noteScene();
    return !failed_;
}

}  // namespace soak
