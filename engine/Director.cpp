#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/Log.h"
#include "engine/TimeTolerance.h"
#include "engine/Trace.h"

namespace engine {
namespace {

// About one full-screen picture's worth of uploads and prepared copies a frame.
constexpr size_t kReadyingBytesPerFrame = size_t{6} << 20;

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
    d->textures_.setBackgroundDecoding(0);
    // Scenes first: their nodes hold textures that the renderer must still free.
    if (d->outgoing_) d->outgoing_->cleanup();
    if (d->running_) d->running_->cleanup();
    d->outgoing_.reset();
    d->running_.reset();
    d->events_.clear();
    d->actions_.clear();
    d->scheduler_.clear();
    d->frameCache_.removeAll();
    d->textures_.clear();
    d.reset();
    Trace::setClock(nullptr);
}

Director::Director(const Platform& platform)
    : platform_(platform),
      random_(platform.random ? platform.random : &defaultRandom_),
      textures_(platform.images),
      frameCache_(textures_),
      audio_(platform.audio) {
    events_.setBlockedQuery([this] { return isInTransition(); });
    // Pictures only need decoding when they are drawn: with a renderer, decode
    // them while the scene that uses them is still being built and faded to.
    if (platform.renderer && platform.images && platform.images->threadSafe()) {
        textures_.setBackgroundDecoding(DecodeQueue::defaultThreads());
    }
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

View& Director::createView(const std::string& title) {
    view_ = std::make_unique<View>(title, platform_.frameSize);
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
    events_.dropTouch();
    outgoing_ = std::move(running_);
    running_ = std::move(scene);
    fadeDuration_ = std::max(0.0f, duration);
    fadeElapsed_ = 0;
    fadeColor_ = color;
    fading_ = true;
    if (fadeDuration_ <= 0) finishTransition();
}

void Director::finishTransition() {
    fading_ = false;
    if (Ptr<Scene> old = std::move(outgoing_)) old->cleanup();
}

void Director::mainLoop(double dt) {
    if (!animating_ || ended_) return;
    totalTime_ += dt;
    ++frames_;
    Scene* ticking = running_.get();
    if (ticking) {
        // Hold the scene: a call-back may replace it while it ticks.
        Ptr<Scene> keep = running_;
        scheduler_.update(dt, ticking);
        actions_.update(dt, ticking);
    }
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kTimeTolerance >= fadeDuration_) finishTransition();
    }
    textures_.collectDecoded();
}

void Director::drawFrame() {
    Renderer* r = platform_.renderer;
    if (!r || !view_) return;
    r->beginFrame({0, 0, 0, 255});
    DrawContext ctx(*r, view_->designToScreen());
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
    }
    r->endFrame();
    lastQuads_ = ctx.quads();
    // While the old scene is still shown, the incoming one is readied a little
    // each frame, so its first frame at the midpoint does not upload and
    // prepare all its pictures at once.
    if (outgoing_ && shown == outgoing_.get() && running_) {
        DrawContext ready =
            DrawContext::readying(*r, view_->designToScreen(), kReadyingBytesPerFrame);
        running_->visit(ready, Affine::identity(), 255);
    }
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    Trace::emit("end");
}

void Director::dispatchTouch(EventDispatcher::Phase phase, Vec2 pixel) {
    if (!view_ || ended_) return;
    events_.dispatchTouch(phase, view_->screenToDesign(pixel), running_.get());
}

void Director::touchBegan(Vec2 pixel) {
    dispatchTouch(EventDispatcher::Phase::Began, pixel);
}
void Director::touchMoved(Vec2 pixel) {
    dispatchTouch(EventDispatcher::Phase::Moved, pixel);
}
void Director::touchEnded(Vec2 pixel) {
    dispatchTouch(EventDispatcher::Phase::Ended, pixel);
}
void Director::touchCancelled(Vec2 pixel) {
    dispatchTouch(EventDispatcher::Phase::Cancelled, pixel);
}

void Director::keyDown(int code) {
    if (!ended_) events_.dispatchKey(code, true, running_.get());
}

void Director::keyUp(int code) {
    if (!ended_) events_.dispatchKey(code, false, running_.get());
}

bool Director::openURL(const std::string& url) {
    Trace::emit("url", JsonObject().add("url", url));
    if (!platform_.urls) return false;
    return platform_.urls->open(url);
}

}  // namespace engine
