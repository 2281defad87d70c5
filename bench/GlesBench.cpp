/*
 * Plays a tour of the game on the software renderer to collect draw lists and texture pixels, then
 * times the same lists through two GL renderers and reduces the times to one row per scene. A
 * second run does the same with generated sprites. One replay loop serves both renderers: it turns
 * recorded texture ids into the ids each renderer handed out, so a side has to be opened and given
 * its textures before it replays anything. Both GL contexts are used from the calling thread, so
 * each side makes its own current before it uploads or draws.
 */
#include "bench/GlesBench.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <unordered_map>

#include "bench/BenchClock.h"
#include "bench/BenchGame.h"
#include "bench/SceneTable.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace bench {
namespace {

// The recorded game, both GL targets and the sprite positions share this size, so recorded
// coordinates fit either target unscaled.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct RecordedFrame {
    std::string scene;
    std::vector<DrawOp> ops;
};

struct Recording {
    // Keyed by the id the recorder gave; a later upload under the same id replaces the picture.
    std::map<engine::TextureId, engine::Image> textures;
    std::vector<RecordedFrame> frames;
};

// A tour on the software renderer, keeping every texture's pixels and, for each scene once
// its fade is over, a few of its frames' draw lists.
Recording record(bool smoke) {
    Recording r;
    BenchGame game(
        {.width = kWidth, .height = kHeight, .record = true, .realAudio = false, .seed = 7});
    // The observer writes into r, which is declared before game and so outlives it.
    game.recorder()->setTextureObserver(
        [&](engine::TextureId id, const engine::Image& image) { r.textures[id] = image; });
    engine::Director& d = game.director();
    // Frames are sampled, not taken in a row: with 6 and 20, the 6th, 12th and so on up to the
    // 120th settled frame are kept.
    const int every = smoke ? 4 : 6;
    const size_t perScene = smoke ? 2 : 20;
    std::map<std::string, size_t> kept;
    int inScene = 0;
    ScriptPlayer player(
        game,
        [&] {
            game.tick();
            game.draw();
            if (d.isInTransition()) {
                // Restarting here makes the count begin at the first frame after a fade, so no
                // frame that mixes two scenes is sampled.
                inScene = 0;
                return;
            }
            const std::string scene = game.runningClass();
            // The quota goes by class name, so a scene class that is shown twice still keeps at
            // most perScene frames.
            if (++inScene % every == 0 && kept[scene] < perScene) {
                ++kept[scene];
                // Copies the draw list, because lastFrame() refers to the recorder's own vector,
                // which holds just the latest frame.
                r.frames.push_back({scene, game.recorder()->lastFrame()});
            }
        },
        smoke ? 0.1 : 0.5);
    const float fade = smoke ? 0.2f : 1.0f;
    for (const SceneEntry& entry : sceneTable()) {
        if (d.isEnded()) break;
        auto scene = entry.factory();
        if (!scene) continue;
        d.replaceScene(std::move(scene), fade);
        // The fade's length at 60 frames a second plus one: 61 frames for 1.0, 13 for 0.2.
        player.frames(static_cast<int>(fade * 60) + 1);
        player.play(entry.script);
    }
    // Only the pictures the kept frames draw are replayed.
    std::set<engine::TextureId> used;
    for (const RecordedFrame& f : r.frames)
        for (const DrawOp& op : f.ops)
            if (op.kind == DrawOp::Kind::Quad) used.insert(op.quad.texture);
    std::erase_if(r.textures, [&](const auto& kv) { return used.count(kv.first) == 0; });
    return r;
}

// One side of the comparison: a renderer in its GL context.
class Side {
public:
    virtual ~Side() = default;
    virtual engine::Renderer& renderer() = 0;
    virtual void makeCurrent() = 0;
    // Waits until the GL implementation has drawn everything asked for.
    virtual void finish() = 0;

    void upload(const std::map<engine::TextureId, engine::Image>& textures) {
        makeCurrent();
        // Uploading an id again points it at the new texture. The sprite run relies on this, as it
        // uses id 1 whatever the recording had there.
        for (const auto& [id, image] : textures) ids_[id] = renderer().createTexture(image);
    }
    engine::TextureId id(engine::TextureId recorded) const {
        auto it = ids_.find(recorded);
        // A recorded id that was not uploaded becomes 0.
        return it == ids_.end() ? 0 : it->second;
    }
    // Draws the frame and waits for it; the wall seconds it took.
    double replay(const std::vector<DrawOp>& ops) {
        makeCurrent();
        // The clock starts after the context switch, so changing sides is not part of the time.
        const double t0 = wallSeconds();
        engine::Renderer& r = renderer();
        for (const DrawOp& op : ops) {
            switch (op.kind) {
                case DrawOp::Kind::Clear:
                    // replay itself only ends the frame; the begin comes from this operation, so a
                    // list has to start with Clear, as those of spriteFrames do.
                    r.beginFrame(op.color);
                    break;
                case DrawOp::Kind::Quad: {
                    // Changes a copy, since the same list is replayed on the other side with other
                    // ids.
                    engine::Quad q = op.quad;
                    q.texture = id(q.texture);
                    r.drawQuad(q);
                    break;
                }
                case DrawOp::Kind::Fill:
                    r.fillRect(op.rect, op.color);
                    break;
                case DrawOp::Kind::Clip:
                    r.setClip(op.rect);
                    break;
                case DrawOp::Kind::NoClip:
                    r.setClip(std::nullopt);
                    break;
            }
        }
        // A list may end with a clip still set; clearing it keeps it from cutting the next frame.
        r.setClip(std::nullopt);
        r.endFrame();
        finish();
        return wallSeconds() - t0;
    }

private:
    std::unordered_map<engine::TextureId, engine::TextureId> ids_;
};

class OurSide : public Side {
public:
    bool open(std::string& error) {
        context_ = platform::EglHeadlessContext::create();
        if (!context_) {
            error = "no EGL GL ES 2 context";
            return false;
        }
        // Made after the context because GL objects belong to one. renderer() and makeCurrent()
        // dereference these pointers, so they may be called only once open() has returned true.
        renderer_ = platform::Gles2Renderer::create(
            {.offscreen = true, .width = kWidth, .height = kHeight});
        if (!renderer_) error = "the GL ES 2 renderer cannot be made";
        return renderer_ != nullptr;
    }
    ~OurSide() override {
        // GL deletes objects in whichever context is current, and that may be the other side's, so
        // this one is selected before the renderer goes. The test covers an open() that failed
        // early.
        if (context_) context_->makeCurrent();
        renderer_.reset();
    }
    engine::Renderer& renderer() override { return *renderer_; }
    void makeCurrent() override { context_->makeCurrent(); }
    void finish() override { glFinish(); }
    platform::Gles2Renderer& gles2() { return *renderer_; }
    std::string rendererName() const { return context_->rendererName(); }

private:
    std::unique_ptr<platform::EglHeadlessContext> context_;
    std::unique_ptr<platform::Gles2Renderer> renderer_;
};

// SDL's "opengles2" render driver on a hidden window of its "offscreen" video driver, drawn
// through the engine's SdlRenderer: one SDL call per quad, as the engine makes them.
class SdlSide : public Side {
public:
    bool open(std::string& error) {
        // SDL reads the first hint when video starts and the second when a renderer is created, so
        // both come before those steps.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL's offscreen video: ") + SDL_GetError();
            return false;
        }
        // GL attributes affect only windows and contexts created afterwards.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = platform::SdlRenderer::createForWindow(window_, false);
        SDL_RendererInfo info{};
        // The driver hint is a preference, and SDL can fall back to another driver, so the name of
        // the one it chose is checked.
        if (!renderer_ || SDL_GetRendererInfo(renderer_->sdlRenderer(), &info) != 0 ||
            std::string(info.name) != "opengles2") {
            error = std::string("SDL's opengles2 renderer: ") + SDL_GetError();
            return false;
        }
        // SDL's renderer made this context and left it current; it is picked up here, before the
        // other side can be made current again.
        context_ = SDL_GL_GetCurrentContext();
        return context_ != nullptr;
    }
    ~SdlSide() override {
        if (window_ && context_) makeCurrent();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    engine::Renderer& renderer() override { return *renderer_; }
    void makeCurrent() override {
        // SDL skips making current a context it believes current; the other side's EGL calls
        // changed what is, so SDL is told to let go first.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_MakeCurrent(window_, context_);
    }
    void finish() override {
        // SDL batches draw calls in a queue of its own that glFinish knows nothing of, so the
        // queue is passed to GL first.
        SDL_RenderFlush(renderer_->sdlRenderer());
        glFinish();
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

// N stars that turn, each at its own place, speed and opacity, frame after frame.
std::vector<std::vector<DrawOp>> spriteFrames(int n, int frames) {
    std::vector<std::vector<DrawOp>> out;
    for (int f = 0; f < frames; ++f) {
        std::vector<DrawOp> ops;
        DrawOp clear;
        clear.kind = DrawOp::Kind::Clear;
        clear.color = {20, 10, 40, 255};
        ops.push_back(clear);
        for (int i = 0; i < n; ++i) {
            // Scatters the stars the same way on every run: star 1 sits at (239, 329). The product
            // in y fits an int up to i = 20505; the largest run here ends at 4999.
            const float x = static_cast<float>((i * 7919) % kWidth);
            const float y = static_cast<float>((i * 104729) % kHeight);
            // Star i starts at i * 37 degrees and turns 1 to 5 degrees a frame: star 3 in frame 10
            // is at 111 + 40 = 151 degrees.
            const float a = static_cast<float>((i * 37 + f * (1 + i % 5)) % 360) *
                            std::numbers::pi_v<float> / 180;
            // ax and ay are perpendicular half sides of length 16, so the corners below form a
            // turned 32 by 32 square around c, the size of the star picture.
            const engine::Vec2 ax{std::cos(a) * 16, std::sin(a) * 16};
            const engine::Vec2 ay{-ax.y, ax.x};
            const engine::Vec2 c{x, y};
            DrawOp op;
            op.kind = DrawOp::Kind::Quad;
            // 1 is the id compareGles uploads the star under. The opacity runs from 128 to 255 and
            // then starts over, so every star but those at 255 needs blending throughout.
            op.quad = {1,
                       {},
                       {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay},
                       {255, 255, 255, static_cast<std::uint8_t>(128 + i % 128)}};
            ops.push_back(op);
        }
        out.push_back(std::move(ops));
    }
    return out;
}

engine::Image star() {
    engine::Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of pixels 0 to 31; no pixel lies exactly on it, so atan2 never
            // gets two zeros.
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The outline's radius swings between 4 and 14 five times around, giving five arms.
            // With the half-transparent rim of 1.5 it reaches 15.5 at most and stays inside the
            // picture.
            const float arms = 9 + 5 * std::cos(5 * std::atan2(dy, dx));
            std::uint8_t* p = image.pixel(x, y);
            p[0] = 255;
            p[1] = 220;
            p[2] = 60;
            p[3] = r < arms ? 255 : r < arms + 1.5f ? 128 : 0;
        }
    }
    return image;
}

}  // namespace

GlesComparison compareGles(const GlesOptions& options) {
    GlesComparison result;
    // The game is destroyed before record() returns, so it no longer runs while the GL sides are
    // timed.
    const Recording recording = record(options.smoke);

    OurSide ours;
    SdlSide theirs;
    // SDL's side is opened only if ours was; on failure the scene and sprite lists stay empty.
    if (!ours.open(result.error) || !theirs.open(result.error)) return result;
    ours.makeCurrent();
    result.renderer = ours.rendererName();
    ours.upload(recording.textures);
    theirs.upload(recording.textures);

    // A warm-up pass, then timed passes with the two sides alternating first.
    for (const RecordedFrame& f : recording.frames) {
        ours.replay(f.ops);
        theirs.replay(f.ops);
    }
    const int passes = options.smoke ? 1 : 3;
    std::map<std::string, std::vector<double>> mine, sdl, ratios, calls, sdlCalls, distinct;
    std::vector<std::string> order;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < recording.frames.size(); ++i) {
            const RecordedFrame& f = recording.frames[i];
            double a = 0, b = 0;
            // Frame 0 is drawn by our side first in passes 0 and 2 and by SDL's first in pass 1,
            // which spreads any effect of going first.
            if ((i + pass) % 2 == 0) {
                a = ours.replay(f.ops);
                b = theirs.replay(f.ops);
            } else {
                b = theirs.replay(f.ops);
                a = ours.replay(f.ops);
            }
            // Has to come before the push below, which creates the key. order keeps the tour's
            // sequence, where the maps sort by name.
            if (!mine.count(f.scene)) order.push_back(f.scene);
            mine[f.scene].push_back(a);
            sdl[f.scene].push_back(b);
            // Each ratio pairs two draws of one frame. Times of 1/2, 4/4 and 9/3 give a median
            // ratio of 1, while dividing the medians would give 4/3.
            ratios[f.scene].push_back(a / b);
            calls[f.scene].push_back(ours.gles2().lastFrameDrawCalls());
        }
    }
    // What the frames ask of SDL: a call for each copy and fill, and the textures they use.
    for (const RecordedFrame& f : recording.frames) {
        std::set<engine::TextureId> textures;
        int copies = 0;
        for (const DrawOp& op : f.ops) {
            if (op.kind == DrawOp::Kind::Quad) textures.insert(op.quad.texture);
            // Adds 1 for a quad or a fill; clears and clip changes are not counted.
            copies += op.kind == DrawOp::Kind::Quad || op.kind == DrawOp::Kind::Fill;
        }
        sdlCalls[f.scene].push_back(copies);
        distinct[f.scene].push_back(static_cast<double>(textures.size()));
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / static_cast<double>(v.size());
    };
    for (const std::string& name : order) {
        // The frame count includes the passes: 20 kept frames replayed 3 times give 60.
        result.scenes.push_back({name, static_cast<int>(mine[name].size()), median(mine[name]),
                                 median(sdl[name]), median(ratios[name]), mean(calls[name]),
                                 mean(sdlCalls[name]), mean(distinct[name])});
    }

    const std::map<engine::TextureId, engine::Image> stars = {{1, star()}};
    ours.upload(stars);
    theirs.upload(stars);
    for (int n : {1000, 5000}) {
        const auto frames = spriteFrames(n, options.smoke ? 6 : 60);
        std::vector<double> a, b;
        for (size_t i = 0; i < frames.size(); ++i) {
            a.push_back(ours.replay(frames[i]));
            b.push_back(theirs.replay(frames[i]));
        }
        // The draw call count is that of the last frame; the frames of a run all hold the same n
        // quads with one texture.
        result.sprites.push_back({n, median(a), median(b), ours.gles2().lastFrameDrawCalls()});
    }
    return result;
}

}  // namespace bench
