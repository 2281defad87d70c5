#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/DrawContext.h"
#include "engine/EventDispatcher.h"
#include "engine/Heap.h"
#include "engine/KeyPlay.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Store.h"
#include "engine/SystemDefaults.h"
#include "engine/TextureCache.h"
#include "engine/TimeTolerance.h"
#include "engine/Trace.h"
#include "engine/View.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

static_assert(Platform{}.pictureBudget == TextureCache::kDefaultByteBudget,
              "a host that sets no budget gets the texture cache's own");

namespace {

// About one full-screen picture's worth of uploads and prepared copies a frame.
constexpr size_t kReadyingBytesPerFrame = size_t{6} << 20;

// What lies behind every scene, and the bars beside a picture that keeps its shape.
constexpr Color4B kBackground{0, 0, 0, 255};

// The parts of the output the view's picture does not cover, painted over
// whatever the scene drew beyond its picture (a crop's overflow, a fade).
void fillBars(Renderer& r, const Rect& picture) {
    const int w = r.outputWidth(), h = r.outputHeight();
    const int left = std::clamp(static_cast<int>(std::lround(picture.origin.x)), 0, w);
    const int top = std::clamp(static_cast<int>(std::lround(picture.origin.y)), 0, h);
    const int right =
        std::clamp(static_cast<int>(std::lround(picture.origin.x + picture.size.width)), left, w);
    const int bottom =
        std::clamp(static_cast<int>(std::lround(picture.origin.y + picture.size.height)), top, h);
    const RectI bars[] = {{0, 0, w, top},
                          {0, bottom, w, h - bottom},
                          {0, top, left, bottom - top},
                          {right, top, w - right, bottom - top}};
    for (const RectI& bar : bars)
        if (bar.w > 0 && bar.h > 0) r.fillRect(bar, kBackground);
}

std::unique_ptr<Director>& instance() {
    static std::unique_ptr<Director> d;
    return d;
}

}  // namespace

Director* Director::init(const Platform& platform) {
    shutdown();
    instance().reset(new Director(platform));
    Director* d = instance().get();
    Trace::setClock([d] { return d->totalTime(); });
    return d;
}

Director* Director::getInstance() {
    return instance().get();
}

void Director::shutdown() {
    std::unique_ptr<Director>& d = instance();
    if (!d) return;
    // The workers use the host's codec, which may go right after this.
    d->textures_->setBackgroundDecoding(0);
    // Scenes first: their nodes hold textures that the renderer must still free.
    if (d->outgoing_) d->outgoing_->cleanup();
    if (d->running_) d->running_->cleanup();
    d->outgoing_.reset();
    d->running_.reset();
    d->events_->clear();
    d->actions_->clear();
    d->scheduler_->clear();
    d->frameCache_->removeAll();
    d->textures_->clear();
    d.reset();
    Trace::setClock(nullptr);
}

Director::Director(const Platform& platform)
    : platform_(platform),
      defaultRandom_(std::make_unique<SeededRandom>(5489u)),
      random_(platform.random ? platform.random : defaultRandom_.get()),
      textures_(std::make_unique<TextureCache>(platform.images)),
      frameCache_(std::make_unique<SpriteFrameCache>(*textures_)),
      events_(std::make_unique<EventDispatcher>()),
      keyPlay_(std::make_unique<KeyPlay>(*events_)),
      actions_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      audio_(std::make_unique<AudioEngine>(platform.audio)),
      store_(std::make_unique<Store>()),
      settings_(std::make_unique<Settings>()),
      system_(std::make_unique<SystemDefaults>()) {
    events_->setBlockedQuery([this] { return isInTransition(); });
    textures_->setByteBudget(platform.pictureBudget);
    // Pictures only need decoding when they are drawn: with a renderer, decode
    // them while the scene that uses them is still being built and faded to.
    if (platform.renderer && platform.images &&
        (platform.images->threadSafe() || platform.images->decodesAsynchronously())) {
        textures_->setBackgroundDecoding(DecodeQueue::defaultThreads());
    }
}

Director::~Director() = default;

void Director::setContentScaleFactor(float scale) {
    textures_->setContentScale(scale);
}

float Director::getContentScaleFactor() const {
    return textures_->contentScale();
}

void Director::setSystemDefaults(SystemDefaults system) {
    *system_ = std::move(system);
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    redrawForced_ = true;
}

View& Director::createView(const std::string& title) {
    view_ = std::make_unique<View>(title, platform_.frameSize);
    redrawForced_ = true;
    return *view_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->visibleSize() : Size{};
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Vec2{};
}

Size Director::getWinSize() const {
    return view_ ? view_->designSize() : Size{};
}

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) {
        log("Director: runWithScene without a scene");
        return;
    }
    if (running_) {
        replaceScene(std::move(scene), 0);
        return;
    }
    Trace::emit("scene", JsonObject().add("class", scene->screenClassName()));
    running_ = std::move(scene);
    keyPlay_->sceneChanged();
    redrawForced_ = true;
}

void Director::replaceScene(Ptr<Scene> scene, float duration, Color3B color) {
    if (!scene) {
        log("Director: replaceScene without a scene");
        return;
    }
    JsonObject record;
    record.add("class", scene->screenClassName());
    if (duration > 0) {
        JsonObject transition;
        transition.add("type", "fade").add("duration", duration);
        transition.addRaw("color", "[" + std::to_string(color.r) + "," + std::to_string(color.g) +
                                       "," + std::to_string(color.b) + "]");
        record.addRaw("transition", transition.str());
    }
    Trace::emit("scene", record);
    // A change during a fade ends that fade at once.
    if (isInTransition()) finishTransition();
    events_->dropTouch();
    keyPlay_->sceneChanged();
    outgoing_ = std::move(running_);
    running_ = std::move(scene);
    fadeDuration_ = std::max(0.0f, duration);
    fadeElapsed_ = 0;
    fadeColor_ = color;
    fading_ = true;
    redrawForced_ = true;
    if (fadeDuration_ <= 0) finishTransition();
}

void Director::finishTransition() {
    fading_ = false;
    // The fade's last frame had some overlay left: the clear frame after it is drawn.
    redrawForced_ = true;
    if (Ptr<Scene> old = std::move(outgoing_)) old->cleanup();
    // The old scene's pictures are free now: keep to the budget, and give
    // what they took back to the system.
    textures_->trim();
    Heap::returnFreedPages();
}

void Director::mainLoop(double dt) {
    if (!animating_ || ended_) return;
    totalTime_ += dt;
    ++frames_;
    audio_->advance(dt);
    idle_ += dt;
    if (settings_->idleReturnMinutes > 0 && idle_ >= settings_->idleReturnMinutes * 60.0) {
        idle_ = 0;
        Trace::emit("idle", JsonObject().add("minutes", settings_->idleReturnMinutes));
        if (onIdle_) onIdle_();
    }
    if (watcher_.onFrame) watcher_.onFrame(dt);
    Scene* ticking = running_.get();
    if (ticking) {
        // Hold the scene: a call-back may replace it while it ticks.
        Ptr<Scene> keep = running_;
        scheduler_->update(dt, ticking);
        actions_->update(dt, ticking);
    }
    keyPlay_->update(dt, inputScene(), *settings_);
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kTimeTolerance >= fadeDuration_) finishTransition();
    }
    textures_->collectDecoded();
}

void Director::drawFrame() {
    Renderer* r = platform_.renderer;
    if (!r || !view_) return;
    r->beginFrame(kBackground);
    DrawContext ctx(*r, view_->designToScreen());
    ctx.mix((std::uint64_t(r->outputWidth()) << 32) | std::uint32_t(r->outputHeight()));
    Scene* shown = running_.get();
    float overlay = 0;
    if (fading_ && fadeDuration_ > 0) {
        const double p = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
        // Frame times are sums of 1/60 s: the midpoint frame may fall a hair short of 0.5.
        if (fadeElapsed_ + kTimeTolerance < fadeDuration_ / 2 && outgoing_) {
            shown = outgoing_.get();
            overlay = static_cast<float>(p * 2);
        } else {
            overlay = static_cast<float>((1 - p) * 2);
        }
    }
    if (shown) shown->visit(ctx, Affine::identity(), 255);
    if (overlay > 0) {
        const auto a =
            static_cast<std::uint8_t>(std::lround(std::clamp(overlay, 0.0f, 1.0f) * 255));
        r->fillRect({0, 0, r->outputWidth(), r->outputHeight()},
                    {fadeColor_.r, fadeColor_.g, fadeColor_.b, a});
        ctx.mix((std::uint64_t(a) << 24) | (fadeColor_.r << 16) | (fadeColor_.g << 8) |
                fadeColor_.b);
    }
    fillBars(*r, view_->pictureRect());
    r->endFrame();
    lastQuads_ = ctx.quads();
    ++presented_;
    drawnFingerprint_ = ctx.fingerprint();
    redrawForced_ = false;
    // While the old scene is still shown, the incoming one is readied a little
    // each frame, so its first frame at the midpoint does not upload and
    // prepare all its pictures at once.
    if (outgoing_ && shown == outgoing_.get() && running_) {
        DrawContext ready =
            DrawContext::readying(*r, view_->designToScreen(), kReadyingBytesPerFrame);
        running_->visit(ready, Affine::identity(), 255);
    }
}

std::uint64_t Director::frameFingerprint() {
    // What drawFrame would fold in, outside a fade: the output size, then the running scene.
    Renderer* r = platform_.renderer;
    DrawContext ctx = DrawContext::fingerprinting(*r, view_->designToScreen());
    ctx.mix((std::uint64_t(r->outputWidth()) << 32) | std::uint32_t(r->outputHeight()));
    if (running_) running_->visit(ctx, Affine::identity(), 255);
    return ctx.fingerprint();
}

void Director::texturesLost() {
    if (platform_.renderer) Texture::forgetUploadsTo(*platform_.renderer);
    redrawForced_ = true;
}

bool Director::needsRedraw() {
    if (!platform_.renderer || !view_ || ended_) return false;
    if (redrawForced_ || isInTransition()) return true;
    return frameFingerprint() != drawnFingerprint_;
}

double Director::nextWakeIn() {
    if (ended_) return std::numeric_limits<double>::infinity();
    if (!animating_) return std::numeric_limits<double>::infinity();
    if (isInTransition() || (redrawForced_ && platform_.renderer && view_)) return 0;
    Scene* scene = running_.get();
    if (!scene) return std::numeric_limits<double>::infinity();
    const double actions = actions_->nextChangeIn(scene);
    if (actions <= 0) return 0;  // the common case while something moves: no timer can be sooner
    double due = std::min(actions, scheduler_->nextDueIn(scene));
    if (settings_->idleReturnMinutes > 0)
        due = std::min(due, std::max(0.0, settings_->idleReturnMinutes * 60.0 - idle_));
    if (watcher_.dueIn) due = std::min(due, std::max(0.0, watcher_.dueIn()));
    return std::min(due, keyPlay_->secondsToNextStep(*settings_));
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    if (Application* app = Application::getInstance()) app->applicationWillTerminate();
    Trace::emit("end");
}

void Director::requestClose() {
    if (ended_) return;
    if (!settings_->kiosk) {
        end();
        return;
    }
    if (!events_->dispatchCloseRequest(running_.get()))
        log("Kiosk mode: the close request is ignored; a grown-up quits through the parent lock "
            "of the main menu");
}

void Director::dispatchTouch(TouchPhase phase, Vec2 pixel, int finger) {
    if (!view_ || ended_) return;
    redrawForced_ = true;
    idle_ = 0;
    if (finger == 1 && keyPlay_->touch(phase, inputScene(), *settings_)) return;
    events_->dispatchTouch(phase, view_->screenToDesign(pixel), running_.get(), finger);
}

void Director::touchBegan(Vec2 pixel, int finger) {
    dispatchTouch(TouchPhase::Began, pixel, finger);
}
void Director::touchMoved(Vec2 pixel, int finger) {
    dispatchTouch(TouchPhase::Moved, pixel, finger);
}
void Director::touchEnded(Vec2 pixel, int finger) {
    dispatchTouch(TouchPhase::Ended, pixel, finger);
}
void Director::touchCancelled(Vec2 pixel, int finger) {
    dispatchTouch(TouchPhase::Cancelled, pixel, finger);
}

void Director::keyDown(int code) {
    if (ended_) return;
    redrawForced_ = true;
    idle_ = 0;
    // The ring acts on its keys, and the scene's listeners still hear every key.
    keyPlay_->keyDown(code, inputScene(), *settings_);
    events_->dispatchKey(code, true, running_.get());
}

void Director::keyUp(int code) {
    if (ended_) return;
    redrawForced_ = true;
    keyPlay_->keyUp(code, inputScene(), *settings_);
    events_->dispatchKey(code, false, running_.get());
}

bool Director::openURL(const std::string& url) {
    Trace::emit("url", JsonObject().add("url", url));
    if (!platform_.urls) return false;
    return platform_.urls->open(url);
}

void Director::applyStoredSettings() {
    *settings_ = Settings::load(*store_, *system_);
    settings_->applyTo(*audio_);
}

}  // namespace engine
