// The engine's renderer with a recorder in between, and the bare SDL2 side
// that replays what it recorded.
//
// RecordingRenderer forwards every call to the SdlRenderer underneath and
// keeps the calls of the last frame, times texture uploads and counts the
// textures alive. RawSdl holds its own copy of every texture and turns a
// recorded frame into plain SDL calls (the same SDL_RenderCopyF /
// SDL_RenderCopyExF / SDL_RenderGeometry / SDL_RenderFillRect calls, with the
// same states, that the engine's renderer issues) on the same SDL_Renderer
// and surface, so both sides can be timed frame by frame and their pixels
// compared.
//
//     RecordingRenderer rec(sdl);
//     RawSdl raw(sdl.sdlRenderer());
//     rec.setTextureObserver([&](auto id, const auto& img) { raw.addTexture(id, img); });
//     director->drawFrame();                       // through rec
//     auto ops = raw.convert(rec.lastFrame());     // untimed
//     raw.replay(ops);                             // timed: the bare loop
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/platform/Renderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace bench {

struct DrawOp {
    enum class Kind : std::uint8_t { Clear, Quad, Fill, Clip, NoClip };
    Kind kind = Kind::Clear;
    engine::Quad quad;
    engine::RectI rect;
    engine::Color4B color;
};

class RecordingRenderer : public engine::Renderer {
public:
    using TextureObserver = std::function<void(engine::TextureId, const engine::Image&)>;

    explicit RecordingRenderer(platform::SdlRenderer& target) : target_(target) {}

    // Called after each upload, outside the timed part.
    void setTextureObserver(TextureObserver observer) { observer_ = std::move(observer); }

    const std::vector<DrawOp>& lastFrame() const { return frame_; }
    // Thread CPU seconds spent in createTexture, and how many, since the reset.
    double uploadSeconds() const { return uploadSeconds_; }
    int uploads() const { return uploads_; }
    void resetUploads() {
        uploadSeconds_ = 0;
        uploads_ = 0;
    }
    int liveTextures() const { return static_cast<int>(bytes_.size()); }
    size_t liveTextureBytes() const { return liveBytes_; }
    // The bytes of a texture made here, also after it was destroyed (0 if unknown).
    size_t bytesOf(engine::TextureId id) const;

    int outputWidth() const override { return target_.outputWidth(); }
    int outputHeight() const override { return target_.outputHeight(); }
    engine::TextureId createTexture(const engine::Image& image) override;
    void destroyTexture(engine::TextureId id) override;
    void beginFrame(engine::Color4B clear) override;
    void drawQuad(const engine::Quad& quad) override;
    // Readying between frames: passed on, not part of the frame.
    size_t prepareQuad(const engine::Quad& quad, size_t budgetBytes) override {
        return target_.prepareQuad(quad, budgetBytes);
    }
    void fillRect(const engine::RectI& rect, engine::Color4B color) override;
    void setClip(const std::optional<engine::RectI>& rect) override;
    void endFrame() override { target_.endFrame(); }
    engine::Image readPixels() override { return target_.readPixels(); }

private:
    platform::SdlRenderer& target_;
    TextureObserver observer_;
    std::vector<DrawOp> frame_;
    std::unordered_map<engine::TextureId, size_t> bytes_;  // live textures
    std::unordered_map<engine::TextureId, size_t> made_;   // every texture made
    size_t liveBytes_ = 0;
    double uploadSeconds_ = 0;
    int uploads_ = 0;
};

// One SDL call of a frame, everything worked out beforehand.
struct RawOp {
    enum class Kind : std::uint8_t { Clear, Copy, CopyEx, Geometry, Fill, Clip, NoClip };
    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{};
    SDL_Rect source{};  // also the fill and clip rectangle
    SDL_FRect dst{};
    SDL_FPoint pivot{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Vertex vertices[4]{};
};

class RawSdl {
public:
    explicit RawSdl(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RawSdl();
    RawSdl(const RawSdl&) = delete;
    RawSdl& operator=(const RawSdl&) = delete;

    // A texture of the same pixels under the engine's id (kept until destruction,
    // so a frame recorded before the engine dropped it still replays).
    void addTexture(engine::TextureId id, const engine::Image& image);
    std::vector<RawOp> convert(const std::vector<DrawOp>& frame) const;
    // The bare loop: issues the calls and flushes.
    void replay(const std::vector<RawOp>& ops);

private:
    struct RendererState {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
    };
    static RendererState saveState(SDL_Renderer* r);
    static void restoreState(SDL_Renderer* r, const RendererState& s);

    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<engine::TextureId, Copy> textures_;
};

// A hash of the surface's pixels (rows only, not the padding).
std::uint64_t surfaceChecksum(const SDL_Surface* surface);

}  // namespace bench
