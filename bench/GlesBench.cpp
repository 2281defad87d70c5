/*
 * Measures what the same frames cost on several renderers. A tour of the scenes is recorded once
 * as draw lists and texture pixels and written to a temporary file; the program then starts itself
 * again as a child per side and round, which replays the file and prints one line of figures per
 * scene. The parent takes medians over the rounds and, when asked, runs the sides once more under
 * callgrind and reads instruction counts from its dumps. The file holds plain struct bytes, so
 * parent and child have to be the same build.
 */
#include "bench/GlesBench.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <unordered_map>

#include "bench/BenchClock.h"
#include "bench/BenchGame.h"
#include "bench/LineProcess.h"
#include "bench/SceneTable.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace bench {
namespace {

// The recording and the target of each side share this size, so recorded pixel positions need no
// scaling on replay.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A name serves as the child's command-line argument, as the key of its figures and as part of its
// callgrind file name. makeSide has to know it too, or the child prints an error and exits with 1.
constexpr const char* kSides[] = {"ours",         "ours-nearest", "sdl-gles2", "sdl-gles2-nearest",
                                  "sdl-software", "raw-gl"};

// The check does not catch a plain pointer member, which is trivially copyable yet would mean
// nothing in the child process.
static_assert(std::is_trivially_copyable_v<DrawOp>, "draw lists are written as bytes");

std::string spritesName(int n) {
    return "N=" + std::to_string(n) + " rotating sprites";
}

struct RecordedFrame {
    std::string scene;
    std::vector<DrawOp> ops;
};

struct Recording {
    // Ordered by id, so the last key is the highest and record() can take the number after it for
    // the star.
    std::map<engine::TextureId, engine::Image> textures;
    std::vector<RecordedFrame> frames;
};

// N stars that turn, each at its own place, speed and opacity, frame after frame.
std::vector<std::vector<DrawOp>> spriteFrames(engine::TextureId star, int n, int frames) {
    // Nothing here is random, so each run gets the same frames. Sprite 1 stands at x = 7919 % 1280
    // = 239 and y = 104729 % 720 = 329 with alpha 129.
    std::vector<std::vector<DrawOp>> out;
    for (int f = 0; f < frames; ++f) {
        std::vector<DrawOp> ops;
        DrawOp clear;
        clear.kind = DrawOp::Kind::Clear;
        clear.color = {20, 10, 40, 255};
        ops.push_back(clear);
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>((i * 7919) % kWidth);
            const float y = static_cast<float>((i * 104729) % kHeight);
            // A sprite turns by 1 to 5 degrees a frame. Sprite 1 starts at 37 degrees and in frame
            // 10 has reached 37 + 10 * 2 = 57.
            const float a = static_cast<float>((i * 37 + f * (1 + i % 5)) % 360) *
                            std::numbers::pi_v<float> / 180;
            // ax and ay are perpendicular and 16 long, so the corners span a 32 by 32 square: the
            // star's own size, turned but not scaled.
            const engine::Vec2 ax{std::cos(a) * 16, std::sin(a) * 16};
            const engine::Vec2 ay{-ax.y, ax.x};
            const engine::Vec2 c{x, y};
            DrawOp op;
            op.kind = DrawOp::Kind::Quad;
            op.quad = {star,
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
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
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

// A tour on the software renderer, keeping every texture's pixels and, for each scene once
// its fade is over, a few of its frames' draw lists; then the rotating sprites.
Recording record(bool smoke) {
    Recording r;
    BenchGame game(
        {.width = kWidth, .height = kHeight, .record = true, .realAudio = false, .seed = 7});
    // This replaces the observer BenchGame installed, so uploads from here on go into r.textures
    // and no longer into raw()'s copies.
    game.recorder()->setTextureObserver(
        [&](engine::TextureId id, const engine::Image& image) { r.textures[id] = image; });
    engine::Director& d = game.director();
    const int every = smoke ? 4 : 6;
    const size_t perScene = smoke ? 2 : 20;
    std::map<std::string, size_t> kept;
    int inScene = 0;
    ScriptPlayer player(
        game,
        [&] {
            game.tick();
            game.draw();
            // Frames of a transition are not kept, and the count starts again after it. In a full
            // run the 6th, 12th, 18th frame and so on are kept, up to 20 for a class name, which
            // frame 120 completes.
            if (d.isInTransition()) {
                inScene = 0;
                return;
            }
            const std::string scene = game.runningClass();
            if (++inScene % every == 0 && kept[scene] < perScene) {
                ++kept[scene];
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
        // One frame more than the fade lasts at 60 ticks a second: 61 in a full run, 13 in a smoke
        // run.
        player.frames(static_cast<int>(fade * 60) + 1);
        player.play(entry.script);
    }
    // Only the pictures the kept frames draw are replayed.
    std::set<engine::TextureId> used;
    for (const RecordedFrame& f : r.frames)
        for (const DrawOp& op : f.ops)
            if (op.kind == DrawOp::Kind::Quad) used.insert(op.quad.texture);
    std::erase_if(r.textures, [&](const auto& kv) { return used.count(kv.first) == 0; });

    // One past the highest id left, so the star replaces no recorded picture. Without pictures it
    // starts at 1, because 0 stands for the white texture. It is added after the clean-up above,
    // which would have dropped it as unused.
    const engine::TextureId starId = r.textures.empty() ? 1 : r.textures.rbegin()->first + 1;
    r.textures[starId] = star();
    for (int n : {1000, 5000}) {
        for (auto& ops : spriteFrames(starId, n, smoke ? 2 : 30))
            r.frames.push_back({spritesName(n), std::move(ops)});
    }
    return r;
}

// The file carries no types or sizes: get() has to be called with the type put() was given, or the
// fields after it are read from the wrong place.
template <typename T>
void put(std::ostream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <typename T>
bool get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

// The order is texture count, then id, width, height and pixels of each; frame count, then name
// length, name, op count and ops of each. read() has to follow the same order. A stream that
// failed once stays failed, so the test at the end also covers the writes before it.
bool write(const Recording& r, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    put(out, r.textures.size());
    for (const auto& [id, image] : r.textures) {
        put(out, id);
        put(out, image.width);
        put(out, image.height);
        out.write(reinterpret_cast<const char*>(image.rgba.data()),
                  static_cast<std::streamsize>(image.rgba.size()));
    }
    put(out, r.frames.size());
    for (const RecordedFrame& f : r.frames) {
        put(out, f.scene.size());
        out.write(f.scene.data(), static_cast<std::streamsize>(f.scene.size()));
        put(out, f.ops.size());
        out.write(reinterpret_cast<const char*>(f.ops.data()),
                  static_cast<std::streamsize>(f.ops.size() * sizeof(DrawOp)));
    }
    return static_cast<bool>(out);
}

// Gives nullopt for a file that is absent or too short. Counts and sizes are tested at once
// because the loops and buffers depend on them; a short read of pixels, names or ops leaves the
// stream failed and is caught before the return.
std::optional<Recording> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Recording r;
    size_t textures = 0, frames = 0;
    if (!get(in, textures)) return std::nullopt;
    for (size_t i = 0; i < textures; ++i) {
        engine::TextureId id = 0;
        int w = 0, h = 0;
        if (!get(in, id) || !get(in, w) || !get(in, h)) return std::nullopt;
        engine::Image image = engine::Image::uninitialized(w, h);
        in.read(reinterpret_cast<char*>(image.rgba.data()),
                static_cast<std::streamsize>(image.rgba.size()));
        r.textures[id] = std::move(image);
    }
    if (!get(in, frames)) return std::nullopt;
    for (size_t i = 0; i < frames; ++i) {
        RecordedFrame f;
        size_t length = 0, ops = 0;
        if (!get(in, length)) return std::nullopt;
        f.scene.resize(length);
        in.read(f.scene.data(), static_cast<std::streamsize>(length));
        if (!get(in, ops)) return std::nullopt;
        f.ops.resize(ops);
        in.read(reinterpret_cast<char*>(f.ops.data()),
                static_cast<std::streamsize>(ops * sizeof(DrawOp)));
        r.frames.push_back(std::move(f));
    }
    if (!in) return std::nullopt;
    return r;
}

// The mean of every colour channel of a frame.
double meanLevel(const engine::Image& image) {
    if (image.rgba.empty()) return 0;
    // Alpha is left out, and the divisor is pixels times 3. A star pixel (255, 220, 60) next to a
    // black one gives 535 / 6 = 89.2.
    double sum = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
    return sum / (static_cast<double>(image.rgba.size()) / 4 * 3);
}

// One side: draws a recorded frame and waits until the GL implementation has drawn it.
class Side {
public:
    // The order of calls is open(), upload(), then draw(); drawCalls() and read() refer to the
    // frame drawn last. A side whose open() failed is still destroyed, so the destructors have to
    // cope with a half-made object.
    virtual ~Side() = default;
    virtual bool open(std::string& error) = 0;
    virtual std::string rendererName() const { return ""; }
    virtual void upload(const std::map<engine::TextureId, engine::Image>& textures) = 0;
    virtual void draw(const std::vector<DrawOp>& ops) = 0;
    virtual engine::Image read() = 0;
    // Draw calls of the last frame.
    virtual int drawCalls(const std::vector<DrawOp>& ops) const = 0;
};

// The engine's renderer interface, fed the draw list.
void replayOps(engine::Renderer& r,
               const std::unordered_map<engine::TextureId, engine::TextureId>& ids,
               const std::vector<DrawOp>& ops) {
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            case DrawOp::Kind::Clear:
                r.beginFrame(op.color);
                break;
            case DrawOp::Kind::Quad: {
                // Changed in a copy, so the recorded list keeps its own ids and can be replayed
                // again.
                engine::Quad q = op.quad;
                auto it = ids.find(q.texture);
                // An id that was not uploaded becomes 0 instead of reaching the renderer as a
                // number that may belong to another texture.
                q.texture = it == ids.end() ? 0 : it->second;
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
    // Lifts a clip the list may have left set, so that it cannot cut the next frame.
    r.setClip(std::nullopt);
    r.endFrame();
}

// SDL draws one call per copy and fill.
int copiesAndFills(const std::vector<DrawOp>& ops) {
    // A true comparison adds 1. Clears and clip changes do not count: Clear, Quad, Clip, Fill
    // gives 2.
    int n = 0;
    for (const DrawOp& op : ops)
        n += op.kind == DrawOp::Kind::Quad || op.kind == DrawOp::Kind::Fill;
    return n;
}

// The engine's own GL ES 2 renderer in a context without a window. Besides being timed, it
// supplies the batches for the raw loop and for the listing of glesBatchesMain.
class OurSide : public Side {
public:
    explicit OurSide(bool linear) : linear_(linear) {}
    bool open(std::string& error) override {
        context_ = platform::EglHeadlessContext::create();
        if (!context_) {
            error = "no EGL GL ES 2 context";
            return false;
        }
        renderer_ = platform::Gles2Renderer::create(
            {.offscreen = true, .width = kWidth, .height = kHeight, .linearFiltering = linear_});
        if (!renderer_) error = "the GL ES 2 renderer cannot be made";
        return renderer_ != nullptr;
    }
    ~OurSide() override {
        // GL deletes objects in whichever context is current, so this one is made current before
        // the renderer goes.
        if (context_) context_->makeCurrent();
        renderer_.reset();
    }
    std::string rendererName() const override { return context_->rendererName(); }
    void upload(const std::map<engine::TextureId, engine::Image>& textures) override {
        for (const auto& [id, image] : textures) ids_[id] = renderer_->createTexture(image);
    }
    void draw(const std::vector<DrawOp>& ops) override {
        replayOps(*renderer_, ids_, ops);
        // GL calls may return before the drawing is done; without this the clocks would cover
        // little more than handing the calls over.
        glFinish();
    }
    engine::Image read() override { return renderer_->readPixels(); }
    int drawCalls(const std::vector<DrawOp>&) const override {
        return renderer_->lastFrameDrawCalls();
    }
    platform::Gles2Renderer& gles2() { return *renderer_; }
    // Recorded id of each of our texture ids.
    std::unordered_map<engine::TextureId, engine::TextureId> recordedIds() const {
        // ids_ turned round. The batches name this renderer's ids, while the raw loop and the
        // listing need the recorded ones.
        std::unordered_map<engine::TextureId, engine::TextureId> out;
        for (const auto& [recorded, ours] : ids_) out[ours] = recorded;
        return out;
    }

private:
    bool linear_;
    std::unique_ptr<platform::EglHeadlessContext> context_;
    std::unique_ptr<platform::Gles2Renderer> renderer_;
    std::unordered_map<engine::TextureId, engine::TextureId> ids_;
};

// SDL's "opengles2" render driver on a hidden window of its "offscreen" video driver, drawn
// through the engine's SdlRenderer: one SDL call per quad, as the engine makes them.
class SdlGlesSide : public Side {
public:
    explicit SdlGlesSide(bool linear) : linear_(linear) {}
    bool open(std::string& error) override {
        // The hints have to be set before the video subsystem starts and the renderer is made,
        // since SDL reads them then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL's offscreen video: ") + SDL_GetError();
            return false;
        }
        // These attributes count for windows made afterwards, so they come before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) {
            renderer_ = platform::SdlRenderer::createForWindow(window_, false, {},
                                                               {.linearScaling = linear_});
        }
        // The driver hint is a preference, and SDL may fall back to another driver. The name is
        // checked so that figures of a different driver are not reported under this side's name.
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_->sdlRenderer(), &info) != 0 ||
            std::string(info.name) != "opengles2") {
            error = std::string("SDL's opengles2 renderer: ") + SDL_GetError();
            return false;
        }
        return true;
    }
    ~SdlGlesSide() override {
        // The renderer draws to the window and both need the video subsystem, so they go in this
        // order.
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::string rendererName() const override {
        // glGetString gives null when no context is current; that becomes an empty name.
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return name ? name : "";
    }
    void upload(const std::map<engine::TextureId, engine::Image>& textures) override {
        for (const auto& [id, image] : textures) ids_[id] = renderer_->createTexture(image);
    }
    void draw(const std::vector<DrawOp>& ops) override {
        // Kept as a pointer for read(), so the list has to live until then. In glesSideMain the
        // recording outlives the side.
        last_ = &ops;
        replayOps(*renderer_, ids_, ops);
        glFinish();
    }
    // The last frame again, read back before it is presented (a read-back per frame would
    // cost the timed frames).
    engine::Image read() override {
        if (!last_) return {};
        renderer_->setCaptureFrames(true);
        replayOps(*renderer_, ids_, *last_);
        renderer_->setCaptureFrames(false);
        return renderer_->readPixels();
    }
    int drawCalls(const std::vector<DrawOp>& ops) const override { return copiesAndFills(ops); }

private:
    bool linear_;
    const std::vector<DrawOp>* last_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unordered_map<engine::TextureId, engine::TextureId> ids_;
};

// SDL's software renderer, for comparison with the GL sides. It has no GL work to wait for, so
// draw() calls no glFinish, and its renderer name stays empty.
class SdlSoftwareSide : public Side {
public:
    bool open(std::string& error) override {
        renderer_ = platform::SdlRenderer::createOffscreen(kWidth, kHeight);
        if (!renderer_) error = "the software renderer cannot be made";
        return renderer_ != nullptr;
    }
    void upload(const std::map<engine::TextureId, engine::Image>& textures) override {
        for (const auto& [id, image] : textures) ids_[id] = renderer_->createTexture(image);
    }
    void draw(const std::vector<DrawOp>& ops) override { replayOps(*renderer_, ids_, ops); }
    engine::Image read() override { return renderer_->readPixels(); }
    int drawCalls(const std::vector<DrawOp>& ops) const override { return copiesAndFills(ops); }

private:
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unordered_map<engine::TextureId, engine::TextureId> ids_;
};

// Our renderer's batches of each frame, captured once through its batch observer, then drawn
// by bare GL calls in a context of their own: what the frames cost without the engine.
class RawGlSide : public Side {
public:
    explicit RawGlSide(const Recording& recording) : recording_(recording) {}
    bool open(std::string& error) override {
        // The capture comes first: makeObjects() sizes its buffers by the captured batches, and
        // the capture's own GL context is gone again before this side makes the one it draws in.
        if (!capture(error)) return false;
        context_ = platform::EglHeadlessContext::create();
        if (!context_) {
            error = "no EGL GL ES 2 context";
            return false;
        }
        return makeObjects(error);
    }
    ~RawGlSide() override {
        // Without a context no GL object was made. After a failed makeObjects() some names are
        // still 0, which the GL delete calls ignore.
        if (!context_) return;
        context_->makeCurrent();
        for (const auto& [id, name] : textures_) glDeleteTextures(1, &name);
        glDeleteTextures(1, &white_);
        glDeleteTextures(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteProgram(program_);
    }
    std::string rendererName() const override { return context_->rendererName(); }
    void upload(const std::map<engine::TextureId, engine::Image>& textures) override {
        for (const auto& [id, image] : textures) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            parameters();
            // Colours multiplied by alpha beforehand match the blend function GL_ONE,
            // GL_ONE_MINUS_SRC_ALPHA set in makeObjects(); plain colours would come out too bright
            // at soft edges.
            const engine::Image texels = platform::Gles2Renderer::premultipliedCopy(image);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texels.rgba.data());
            textures_[id] = name;
        }
    }
    void draw(const std::vector<DrawOp>& ops) override {
        // Frames are found by the address of their draw list, not by its content. at() throws for
        // a list that is not one of the recording's own.
        const Frame& f = frames_.at(&ops);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kWidth, kHeight);
        // glClear respects the scissor rectangle, so one left on by the last batch of the previous
        // frame would leave part of the picture uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(f.clear.r / 255.0f, f.clear.g / 255.0f, f.clear.b / 255.0f,
                     f.clear.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // These two mirror the GL state just set, so that the loop switches blending and
        // scissoring just when a batch differs from the one before it.
        bool blended = true, scissor = false;
        glEnable(GL_BLEND);
        for (const Batch& b : f.batches) {
            if (b.blended != blended) {
                blended = b.blended;
                blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            if (b.clip.has_value() != scissor) {
                scissor = b.clip.has_value();
                scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
            }
            if (b.clip) glScissor(b.clip->x, b.clip->y, b.clip->w, b.clip->h);
            auto it = textures_.find(b.texture);
            glBindTexture(GL_TEXTURE_2D, it == textures_.end() ? white_ : it->second);
            // Each batch overwrites the start of the one vertex buffer, which makeObjects() made
            // large enough for the largest batch.
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex)),
                            b.vertices.data());
            // Four vertices make a quad of six indices: 40 vertices are 10 quads and 60 indices.
            // They are read from the start of the shared index buffer, which matches vertices
            // written at offset 0.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertices.size() / 4 * 6),
                           GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
        lastCalls_ = static_cast<int>(f.batches.size());
    }
    engine::Image read() override {
        engine::Image image = engine::Image::uninitialized(kWidth, kHeight);
        // GL gives the bottom row first. The result goes to meanLevel(), for which the order of
        // rows makes no difference.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return image;
    }
    int drawCalls(const std::vector<DrawOp>&) const override { return lastCalls_; }

private:
    using Vertex = platform::Gles2Vertex;
    struct Batch {
        engine::TextureId texture = 0;  // recorded id; 0 the white texture
        bool blended = true;
        std::optional<engine::RectI> clip;
        std::vector<Vertex> vertices;
    };
    struct Frame {
        engine::Color4B clear;
        std::vector<Batch> batches;
    };

    // Replays each recorded frame once through an OurSide and copies the batches its observer
    // reports. Clear colours are taken from the draw list, as the batches do not carry them.
    bool capture(std::string& error) {
        OurSide ours(true);
        if (!ours.open(error)) return false;
        ours.upload(recording_.textures);
        const auto recorded = ours.recordedIds();
        Frame* into = nullptr;
        ours.gles2().setBatchObserver([&](const platform::Gles2Batch& b) {
            auto it = recorded.find(b.texture);
            // Texture ids are translated back to recorded ones, because upload() stores this
            // side's GL names under those. The vertices are copied, so that a batch does not
            // depend on the renderer's memory after the call.
            into->batches.push_back({it == recorded.end() ? 0 : it->second, b.blended, b.clip,
                                     std::vector<Vertex>(b.vertices, b.vertices + b.quads * 4)});
        });
        for (const RecordedFrame& rf : recording_.frames) {
            // Inserting into a std::map does not move its other entries, so pointers to frames
            // stay valid. The key is the address of the list, hence the recording must not be
            // changed or moved after the capture.
            Frame& f = frames_[&rf.ops];
            for (const DrawOp& op : rf.ops)
                if (op.kind == DrawOp::Kind::Clear) f.clear = op.color;
            into = &f;
            ours.draw(rf.ops);
        }
        return true;
    }

    // The default minifying filter expects mipmaps, which these textures do not have, and GL ES 2
    // accepts sizes that are not powers of two just with clamped edges. Without these settings a
    // texture could be incomplete and sample as black.
    static void parameters() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    GLuint shader(GLenum kind, const char* source) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        glAttachShader(program_, s);
        // An attached shader is just marked here and goes away with the program. A failed
        // compilation is not reported at this point; it shows when the program does not link.
        glDeleteShader(s);
        return s;
    }

    bool makeObjects(std::string& error) {
        program_ = glCreateProgram();
        shader(GL_VERTEX_SHADER, platform::Gles2Renderer::vertexShaderSource());
        shader(GL_FRAGMENT_SHADER, platform::Gles2Renderer::fragmentShaderSource());
        // Locations take effect at the next link, so they are bound before it. The numbers 0, 1
        // and 2 are those of the vertex attributes set up below.
        glBindAttribLocation(program_, 0, "aPosition");
        glBindAttribLocation(program_, 1, "aTexCoord");
        glBindAttribLocation(program_, 2, "aColor");
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            error = "the raw loop's shaders do not link";
            return false;
        }
        glUseProgram(program_);
        // Uniforms go to the program in use, so glUseProgram comes first. The scale turns 1280 by
        // 720 pixels into 2 by 2, the extent of GL's clip space.
        glUniform2f(glGetUniformLocation(program_, "uScale"), 2.0f / kWidth, 2.0f / kHeight);
        glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

        // The quad count of the largest batch in the capture; both buffers are made once for that
        // size, so draw() allocates nothing.
        size_t most = 0;
        for (const auto& [ops, f] : frames_)
            for (const Batch& b : f.batches) most = std::max(most, b.vertices.size() / 4);
        std::vector<GLushort> indices(most * 6);
        for (size_t q = 0; q < most; ++q) {
            // Two triangles share the diagonal from corner 0 to corner 2: quad 1 becomes 4, 5, 6
            // and 4, 6, 7. Indices have 16 bits, which reach vertex 65535; 5000 sprites in a
            // single batch would end at 19999.
            const auto v = static_cast<GLushort>(q * 4);
            const GLushort quad[6] = {
                v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2),
                v, static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 3)};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(most * 4 * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        // The last argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at the time
        // of the call, so vertexBuffer_ has to be bound before the three attributes are described.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));

        // A single white pixel leaves the vertex colour as it is, so batches without a picture run
        // through the same shader as those with one.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        parameters();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        parameters();
        // Null data reserves the storage of the target without filling it; draw() clears it at the
        // start of a frame.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        // GL keeps an error until it is asked for, so this one test also covers the object calls
        // above.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
            glGetError() != GL_NO_ERROR) {
            error = "the raw loop's GL objects cannot be made";
            return false;
        }
        return true;
    }

    const Recording& recording_;
    std::map<const std::vector<DrawOp>*, Frame> frames_;
    std::unique_ptr<platform::EglHeadlessContext> context_;
    std::unordered_map<engine::TextureId, GLuint> textures_;
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0, colour_ = 0,
           framebuffer_ = 0;
    int lastCalls_ = 0;
};

// Gives nullptr for an unknown name, which glesSideMain reports as "no such side". The raw loop
// alone keeps a reference to the recording, which has to outlive it.
std::unique_ptr<Side> makeSide(const std::string& name, const Recording& recording) {
    if (name == "ours") return std::make_unique<OurSide>(true);
    if (name == "ours-nearest") return std::make_unique<OurSide>(false);
    if (name == "sdl-gles2") return std::make_unique<SdlGlesSide>(true);
    if (name == "sdl-gles2-nearest") return std::make_unique<SdlGlesSide>(false);
    if (name == "sdl-software") return std::make_unique<SdlSoftwareSide>();
    if (name == "raw-gl") return std::make_unique<RawGlSide>(recording);
    return nullptr;
}

// The lines a child prints: "renderer NAME", then per scene
// "scene NAME|frames|wall|cpu|calls|level|instructions", or "error TEXT".
std::vector<std::string> split(const std::string& line, char by) {
    // Empty pieces in the middle are kept, but an empty one after a final separator is dropped:
    // "a||b|" gives three pieces.
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string piece; std::getline(in, piece, by);) out.push_back(piece);
    return out;
}

// The process id keeps two comparisons running at once from sharing files. The parent makes the
// names and passes them on, so a child does not work out its own.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("gloomberry-gles-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// One scene's line of a child.
struct SceneLine {
    std::string scene;
    int frames = 0;
    GlesSideFigures figures;
};

// A child's scene lines (its renderer and error lines into the comparison); empty if it failed.
std::vector<SceneLine> readSide(LineProcess& child, const std::string& side, GlesComparison& c) {
    std::vector<SceneLine> out;
    std::string line;
    while (child.readLine(line)) {
        if (line.rfind("renderer ", 0) == 0) {
            // The first name that is not empty stays; the software side prints an empty one.
            if (c.renderer.empty()) c.renderer = line.substr(9);
        } else if (line.rfind("error ", 0) == 0) {
            c.error = side + ": " + line.substr(6);
        } else if (line.rfind("scene ", 0) == 0) {
            const auto f = split(line.substr(6), '|');
            // A line with another number of fields is skipped, which includes any whose scene name
            // holds a separator.
            if (f.size() != 7) continue;
            out.push_back({f[0],
                           std::stoi(f[1]),
                           {std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                            std::stod(f[6])}});
        }
    }
    const int status = child.finish();
    // A child that failed loses the scenes it had already printed, so half a run does not enter
    // the medians. Its own error line, if it sent one, is kept in preference to the exit status.
    if (status != 0) {
        if (c.error.empty()) c.error = side + " exited with " + std::to_string(status);
        out.clear();
    }
    return out;
}

// Callgrind's dumps, one per scene: "desc: Trigger: Client Request: NAME" and "summary: IR".
std::map<std::string, double> readDumps(const std::string& prefix) {
    std::map<std::string, double> out;
    const std::filesystem::path dir = std::filesystem::path(prefix).parent_path();
    const std::string stem = std::filesystem::path(prefix).filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The dumps are stem.1, stem.2, ... and stem itself at the end (not another side's,
        // whose name may start with this one's).
        if (name != stem && name.rfind(stem + ".", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::string line, scene;
        double ir = 0;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) scene = line.substr(31);
            if (line.rfind("summary: ", 0) == 0) ir = std::stod(line.substr(9));
        }
        // A dump that names no scene, like the one written when the process ends, is not counted,
        // but its file is removed as well.
        if (!scene.empty()) out[scene] = ir;
        std::filesystem::remove(entry.path());
    }
    return out;
}

}  // namespace

// The child's side of the comparison: opens one side, replays the recording and prints its lines
// to standard output, errors included, for readSide() in the parent.
int glesSideMain(const std::string& sideName, const std::string& recordingPath, bool smoke,
                 bool callgrind) {
    std::optional<Recording> recording = read(recordingPath);
    if (!recording) {
        std::printf("error cannot read the recording %s\n", recordingPath.c_str());
        return 1;
    }
    // Under callgrind, which runs every thread of the GL implementation on one core at a
    // fraction of its speed, the first two frames of each scene (the raw loop's capture too).
    if (callgrind) {
        // The count goes up for each frame of a scene, and from the third on they are erased. This
        // has to happen before makeSide(), since the raw loop finds its frames by address and
        // erasing moves them.
        std::map<std::string, int> kept;
        std::erase_if(recording->frames,
                      [&](const RecordedFrame& f) { return ++kept[f.scene] > 2; });
    }
    std::unique_ptr<Side> side = makeSide(sideName, *recording);
    std::string error;
    if (!side || !side->open(error)) {
        std::printf("error %s\n", side ? error.c_str() : "no such side");
        return 1;
    }
    std::printf("renderer %s\n", side->rendererName().c_str());
    side->upload(recording->textures);

    // The frames of each scene, in the order of the tour.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const RecordedFrame*>> scenes;
    // Pointers into recording->frames, which is not changed from here on. order keeps the first
    // appearance, as the map would sort the scenes by name.
    for (const RecordedFrame& f : recording->frames) {
        if (!scenes.count(f.scene)) order.push_back(f.scene);
        scenes[f.scene].push_back(&f);
    }
    // A warm-up pass: the GL implementation compiles its shader variants on first use.
    for (const std::string& name : order)
        for (const RecordedFrame* f : scenes[name]) side->draw(f->ops);
    // Two passes over 20 kept frames give 40 samples for the medians; the line still reports 20
    // frames.
    const int passes = smoke || callgrind ? 1 : 2;
    for (const std::string& name : order) {
        std::vector<double> wall, cpu;
        double calls = 0;
        // The parent starts callgrind with collection off, so this switches it on and the call
        // after the loop switches it off. The warm-up and the set-up are thus not counted.
        if (callgrind) CALLGRIND_TOGGLE_COLLECT;
        for (int pass = 0; pass < passes; ++pass) {
            for (const RecordedFrame* f : scenes[name]) {
                // CPU time is taken for the whole process, so that work done on the GL
                // implementation's own threads is included.
                const double w0 = wallSeconds(), c0 = processSeconds();
                side->draw(f->ops);
                cpu.push_back(processSeconds() - c0);
                wall.push_back(wallSeconds() - w0);
                calls += side->drawCalls(f->ops);
            }
        }
        if (callgrind) {
            CALLGRIND_TOGGLE_COLLECT;
            // The dump carries the scene's name, by which readDumps() finds it, and sets the
            // counters back to zero for the next scene.
            CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
        // Read after the timed loop, so the read-back does not enter the figures. Levels that
        // differ widely between sides show that they did not draw the same picture.
        const double level = meanLevel(side->read());
        // Wall and CPU time are medians, the draw calls a mean per drawn frame. The last field is
        // a fixed 0: instruction counts reach the parent through the dump files.
        std::printf("scene %s|%zu|%.9f|%.9f|%.3f|%.3f|0\n", name.c_str(), scenes[name].size(),
                    median(wall), median(cpu), calls / static_cast<double>(wall.size()), level);
        // Output to a pipe is held back in a buffer; flushing lets the parent see a scene as soon
        // as it is done.
        std::fflush(stdout);
    }
    return 0;
}

int glesBatchesMain(const std::string& recordingPath) {
    std::optional<Recording> recording = read(recordingPath);
    if (!recording) {
        std::printf("error cannot read the recording %s\n", recordingPath.c_str());
        return 1;
    }
    OurSide ours(true);
    std::string error;
    if (!ours.open(error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    ours.upload(recording->textures);
    const auto recorded = ours.recordedIds();
    // The first frame of each scene, one line a draw call: what broke the run before it shows
    // as the texture, blend or clip that differs from its neighbour's.
    std::set<std::string> seen;
    for (const RecordedFrame& f : recording->frames) {
        // insert() reports false for a scene seen before, so its later frames are passed over.
        if (!seen.insert(f.scene).second) continue;
        std::printf("scene %s\n", f.scene.c_str());
        int call = 0;
        ours.gles2().setBatchObserver([&](const platform::Gles2Batch& b) {
            // Starting values far outside the frame, so that the first vertex replaces all four
            // and the box ends up round the whole batch.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int v = 0; v < b.quads * 4; ++v) {
                x0 = std::min(x0, b.vertices[v].x);
                y0 = std::min(y0, b.vertices[v].y);
                x1 = std::max(x1, b.vertices[v].x);
                y1 = std::max(y1, b.vertices[v].y);
            }
            const auto it = recorded.find(b.texture);
            const engine::TextureId id = it == recorded.end() ? 0 : it->second;
            char clip[64] = "none";
            if (b.clip)
                std::snprintf(clip, sizeof clip, "%d,%d %dx%d", b.clip->x, b.clip->y, b.clip->w,
                              b.clip->h);
            std::printf("  %3d texture %4u quads %4d %s clip %s box %.0f,%.0f-%.0f,%.0f\n", call++,
                        id, b.quads, b.blended ? "blend" : "opaque", clip, x0, y0, x1, y1);
        });
        ours.draw(f.ops);
        // The observer refers to the local counter of this turn of the loop, so it is taken off
        // before that goes out of scope.
        ours.gles2().setBatchObserver({});
    }
    return 0;
}

// Writes the file that glesSideMain and glesBatchesMain take as their recording, without running a
// comparison.
bool recordGles(const std::string& path, bool smoke) {
    return write(record(smoke), path);
}

GlesComparison compareGles(const GlesOptions& options) {
    GlesComparison c;
    // Kept in memory as well as in the file: the children read the file, and the texture counts at
    // the end come from this copy.
    const Recording recording = record(options.smoke);
    const std::string path = tempPath("recording");
    if (!write(recording, path)) {
        c.error = "cannot write the recording to " + path;
        return c;
    }
    // Rounds of every side, each a process started afresh, in a turning order: what else the
    // machine does in a while falls on every side alike. A figure is the median of the rounds'.
    std::map<std::string, size_t> index;
    std::map<std::pair<std::string, std::string>, std::vector<GlesSideFigures>> rounds;
    c.sides.assign(std::begin(kSides), std::end(kSides));
    const size_t count = c.sides.size();
    // The first error ends the rounds, but the function still removes the file and returns what it
    // has, with the error set.
    for (int round = 0; round < (options.smoke ? 1 : 3) && c.error.empty(); ++round) {
        for (size_t k = 0; k < count && c.error.empty(); ++k) {
            // Round 0 starts with "ours"; round 1 starts with "ours-nearest" and has "ours" last.
            const std::string& side = c.sides[(k + static_cast<size_t>(round)) % count];
            std::vector<std::string> args = {options.self, "--gles2-side", side, "--recording",
                                             path};
            if (options.smoke) args.push_back("--smoke");
            // readSide() waits for the child to end before the next one starts, so two timed sides
            // do not compete for the machine.
            LineProcess child(args);
            for (const SceneLine& l : readSide(child, side, c)) {
                if (!index.count(l.scene)) {
                    // Scenes are remembered by position, because push_back may move the elements
                    // and would leave pointers to them dangling.
                    index[l.scene] = c.scenes.size();
                    c.scenes.push_back({l.scene, l.frames, 0, {}});
                }
                rounds[{l.scene, side}].push_back(l.figures);
            }
        }
    }
    for (auto& [key, list] : rounds) {
        // Each figure gets a median of its own, so wall and CPU time of one entry may come from
        // different rounds. Wall times of 3, 1 and 2 ms give 2 ms.
        auto medianOf = [&](double GlesSideFigures::*field) {
            std::vector<double> v;
            for (const GlesSideFigures& f : list) v.push_back(f.*field);
            return median(v);
        };
        // Replaces the whole entry with instructions at 0, so the callgrind figures have to be
        // filled in afterwards.
        c.scenes[index[key.first]].sides[key.second] = {
            medianOf(&GlesSideFigures::wall), medianOf(&GlesSideFigures::cpu),
            medianOf(&GlesSideFigures::drawCalls), medianOf(&GlesSideFigures::level), 0};
    }
    // Instruction counts do not depend on what else the machine runs: the sides run under
    // callgrind all at once.
    if (options.callgrind && c.error.empty()) {
        std::vector<std::pair<std::string, std::unique_ptr<LineProcess>>> children;
        for (const char* side : kSides) {
            const std::string prefix = tempPath(std::string("callgrind-") + side);
            children.emplace_back(
                prefix, std::make_unique<LineProcess>(std::vector<std::string>{
                            "/usr/bin/valgrind", "--tool=callgrind", "--collect-atstart=no",
                            "--callgrind-out-file=" + prefix, "--quiet", options.self,
                            "--gles2-side", side, "--recording", path, "--callgrind"}));
        }
        for (size_t i = 0; i < children.size(); ++i) {
            auto& [prefix, child] = children[i];
            std::string line;
            // The lines are thrown away, since times under callgrind mean nothing here, but they
            // are read to the end so that the child cannot block on a full pipe. The dumps are
            // complete once finish() has returned.
            while (child->readLine(line)) {
            }
            child->finish();
            for (const auto& [scene, ir] : readDumps(prefix)) {
                // A scene without timed figures has no entry in c.scenes to write to.
                if (!index.count(scene)) continue;
                GlesScene& s = c.scenes[index[scene]];
                // Divided by the number of frames the child drew, at most 2 in one pass: a scene
                // with 20 recorded frames is divided by 2, one with a single frame by 1.
                s.sides[kSides[i]].instructions = ir / std::min(std::max(1, s.frames), 2);
            }
        }
    }
    // Not earlier: the callgrind children read this file too.
    std::filesystem::remove(path);
    // The textures each scene's frames draw.
    std::map<std::string, std::pair<double, int>> distinct;
    // Sums the number of different textures per frame and counts the frames. Two frames with 3 and
    // 5 textures give 8 / 2 = 4 for the scene.
    for (const RecordedFrame& f : recording.frames) {
        std::set<engine::TextureId> textures;
        for (const DrawOp& op : f.ops)
            if (op.kind == DrawOp::Kind::Quad) textures.insert(op.quad.texture);
        distinct[f.scene].first += static_cast<double>(textures.size());
        ++distinct[f.scene].second;
    }
    for (GlesScene& s : c.scenes)
        s.distinctTextures = distinct[s.name].first / std::max(1, distinct[s.name].second);
    return c;
}

}  // namespace bench
