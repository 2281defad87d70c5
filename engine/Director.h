// The director runs the scenes: the running scene, fade transitions between
// scenes, the frame loop (tick, then draw), and the services every scene
// reaches: view, caches, events, audio, store, random source, links.
//
// Transition contract: the new scene is built by its caller before replace;
// it ticks from the next frame on; the old scene freezes and is drawn until
// the fade's midpoint, the new one from it; no touch or key is delivered
// while the fade runs; the old scene, with everything it holds, is released
// when the fade ends.
//
//     Director::init(platform);
//     Director* d = Director::getInstance();
//     d->setView(std::make_unique<View>("Gloomberry", Size{1280, 720}));
//     d->runWithScene(SplashScene::createScene());
//     while (!d->isEnded()) d->mainLoop(1.0 / 60);
//
// Drawing only what changed: a host that shows frames (a window, a browser
// tab, a GL view) asks needsRedraw() after each tick and skips drawing and
// presenting when it is false, then sleeps for nextWakeIn() seconds or until
// input arrives:
//
//     d->mainLoop(dt);
//     if (d->needsRedraw()) d->drawFrame();
//     waitForEventOrTimeout(d->nextWakeIn());
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ptr.h"

namespace engine {

// Only declared here: a file that calls into a service includes its header,
// so a change to one service rebuilds only the files that use it.
class ActionManager;
class AssetPacks;
class AudioBackend;
class AudioEngine;
class EventDispatcher;
class FontRasterizer;
class ImageCodec;
class KeyPlay;
class RandomSource;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class Store;
class TextureCache;
class UrlOpener;
class View;
enum class TouchPhase;
struct Settings;
struct SystemDefaults;

// The backends a host hands to the engine. Any may be null: no renderer means
// frames are never drawn, no codec means no picture loads, no audio is silence.
struct Platform {
    Renderer* renderer = nullptr;
    ImageCodec* images = nullptr;
    FontRasterizer* fonts = nullptr;
    AudioBackend* audio = nullptr;
    UrlOpener* urls = nullptr;
    RandomSource* random = nullptr;
    // The device frame (window) size in pixels that a new view gets.
    Size frameSize{1280, 720};
    // Decoded bytes of pictures kept when no scene uses them: by default
    // TextureCache::kDefaultByteBudget (Director.cpp holds the two together).
    std::size_t pictureBudget = std::size_t{96} << 20;
    // The parts the asset pack arrives in; nullptr: every file is at hand.
    AssetPacks* packs = nullptr;
    // Whether the host can switch the game in and out of full screen (some
    // browsers cannot; an Android activity is full screen already).
    bool canGoFullScreen = true;
};

class Director {
public:
    // Creates the director (replacing any earlier one, which is shut down).
    static Director* init(const Platform& platform);
    // nullptr before init and after shutdown.
    static Director* getInstance();
    // Releases the scenes, listeners and caches, then the director.
    static void shutdown();
    ~Director();

    // --- view ---------------------------------------------------------------
    void setView(std::unique_ptr<View> view);
    // Makes a view of the platform's frame size with this title and uses it.
    View& createView(const std::string& title);
    bool canGoFullScreen() const { return platform_.canGoFullScreen; }
    bool hasView() const { return view_ != nullptr; }
    View& view() { return *view_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    // Pixels of a loaded picture per design unit (1 by default; 2 where the
    // pictures are drawn for twice the design resolution). Content sizes of
    // sprites, buttons and sheet frames are in design units, so layouts read
    // the same numbers at every scale. Set before the first scene loads.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const;

    // --- scenes -------------------------------------------------------------
    void runWithScene(Ptr<Scene> scene);
    // Fades to scene over duration seconds through color (black by default).
    void replaceScene(Ptr<Scene> scene, float duration, Color3B color = Color3B::black());
    // The scene that ticks and gets input: during a fade, the incoming one.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr || fading_; }

    // --- frame loop ---------------------------------------------------------
    // Advances the clock, the call-backs, the actions and the fade by dt.
    void mainLoop(double dt);
    // Draws the current frame (with the fade overlay) and presents it.
    void drawFrame();
    void stopAnimation() { animating_ = false; }
    void startAnimation() {
        animating_ = true;
        redrawForced_ = true;
    }
    bool isAnimating() const { return animating_; }
    void end();
    bool isEnded() const { return ended_; }
    // The window's close request (its close button, Alt+F4): ends the app,
    // except in kiosk mode, where the running scene's keyboard listeners
    // hear it (onCloseRequested) and a grown-up decides; unheard, it is ignored.
    void requestClose();
    double totalTime() const { return totalTime_; }
    std::uint64_t frameCount() const { return frames_; }
    int lastFrameQuads() const { return lastQuads_; }
    // Frames drawn and presented (drawFrame calls that reached a renderer).
    std::uint64_t presentedFrames() const { return presented_; }

    // --- drawing only what changed ------------------------------------------
    // False when drawFrame would show exactly the last frame it drew: no fade
    // is under way, no input arrived, and what the scene would draw (each
    // picture, its texels, corners, opacity and colour, and the clips) is the
    // same, whatever actions or call-backs ran.
    bool needsRedraw();
    // Seconds until the director next needs a tick, asked after the frame's
    // draw (or its skipping): 0 while something may move (an action, a fade,
    // a forced frame not drawn yet), else until the earliest pending call-back
    // or the end of the shortest delay of the running scene; infinity when
    // nothing is pending (the host then waits for input alone).
    double nextWakeIn();
    // The next frame is drawn whatever it shows (a window uncovered, a
    // surface or context made again).
    void setNeedsRedraw() { redrawForced_ = true; }
    // The renderer lost every texture (a GL context lost and made again):
    // each is made again at its next draw, pictures from their files, labels
    // from their text. Called by the host before the next frame.
    void texturesLost();

    // --- input (from the host, in frame pixels) --------------------------------
    // finger tells fingers apart (1 the first; see EventDispatcher for a second one).
    void touchBegan(Vec2 pixel, int finger = 1);
    void touchMoved(Vec2 pixel, int finger = 1);
    void touchEnded(Vec2 pixel, int finger = 1);
    void touchCancelled(Vec2 pixel, int finger = 1);
    void keyDown(int code);
    void keyUp(int code);

    // --- services -------------------------------------------------------------
    TextureCache& textureCache() { return *textures_; }
    SpriteFrameCache& frameCache() { return *frameCache_; }
    EventDispatcher& eventDispatcher() { return *events_; }
    // The highlight ring, keys and switch scanning (KeyPlay.h).
    KeyPlay& keyPlay() { return *keyPlay_; }
    ActionManager& actionManager() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }
    AudioEngine& audio() { return *audio_; }
    Store& store() { return *store_; }
    // The running session's settings: the stored ones once the host has called
    // applyStoredSettings (a desktop run then lays its command line over them).
    Settings& settings() { return *settings_; }
    // Loads the grown-ups' stored settings, over the system-wide ones, into
    // settings() and applies them to the audio engine. Every host's start
    // calls it before the application launches (host::GameStart).
    void applyStoredSettings();
    // Called once each time settings().idleReturnMinutes pass without a touch
    // or a key (the game goes back to its first screen); the count starts again.
    void setIdleHandler(std::function<void()> onIdle) { onIdle_ = std::move(onIdle); }
    // A follower of the clock outside the scenes (the play-time limit):
    // onFrame hears each frame's dt after the idle check, only while the clock
    // runs (never in the background), and dueIn, asked by nextWakeIn, says in
    // how many seconds it next needs a frame (infinity: only for input).
    struct ClockWatcher {
        std::function<void(double)> onFrame;
        std::function<double()> dueIn;
    };
    void setClockWatcher(ClockWatcher watcher) { watcher_ = std::move(watcher); }
    // The system-wide settings the host found (none: the built-in defaults).
    void setSystemDefaults(SystemDefaults system);
    // The languages the system wants, most wanted first, as locale names
    // ("fr_FR.UTF-8", the browser's "pt-BR"), set by the host at start; and
    // this run's --lang ("" none), which the game puts over its stored choice.
    void setSystemLocales(std::vector<std::string> locales) { locales_ = std::move(locales); }
    const std::vector<std::string>& systemLocales() const { return locales_; }
    void setLanguageOverride(std::string locale) { languageOverride_ = std::move(locale); }
    const std::string& languageOverride() const { return languageOverride_; }
    // This run's --launch and --level as written ("" none): the game the first
    // screen after the splash opens. The game checks them.
    void setLaunchRequest(std::string game, std::string level) {
        launchGame_ = std::move(game);
        launchLevel_ = std::move(level);
    }
    const std::string& launchGame() const { return launchGame_; }
    const std::string& launchLevel() const { return launchLevel_; }
    RandomSource& random() { return *random_; }
    FontRasterizer* fonts() { return platform_.fonts; }
    Renderer* renderer() { return platform_.renderer; }
    // nullptr when every file of the pack is at hand (see AssetPacks).
    AssetPacks* assetPacks() { return platform_.packs; }
    // Hands the link to the platform (traced); false if refused or not handled.
    bool openURL(const std::string& url);

private:
    explicit Director(const Platform& platform);
    void finishTransition();
    std::uint64_t frameFingerprint();
    void dispatchTouch(TouchPhase phase, Vec2 pixel, int finger);
    // The scene that input reaches: none while a fade runs.
    Scene* inputScene() const { return isInTransition() ? nullptr : running_.get(); }

    Platform platform_;
    // The services, each behind a pointer so that this header needs only
    // their names; made with the director and released with it, in this order
    // reversed.
    std::unique_ptr<RandomSource> defaultRandom_;
    RandomSource* random_;
    std::unique_ptr<View> view_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frameCache_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<KeyPlay> keyPlay_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<SystemDefaults> system_;
    std::function<void()> onIdle_;
    ClockWatcher watcher_;
    double idle_ = 0;  // seconds since the last touch or key
    std::vector<std::string> locales_;
    std::string languageOverride_;
    std::string launchGame_;
    std::string launchLevel_;

    Ptr<Scene> running_;
    Ptr<Scene> outgoing_;
    bool fading_ = false;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    Color3B fadeColor_;

    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    std::uint64_t frames_ = 0;
    int lastQuads_ = 0;
    std::uint64_t presented_ = 0;
    bool redrawForced_ = true;
    std::uint64_t drawnFingerprint_ = 0;
};

}  // namespace engine
