// engine::Renderer on SDL_Renderer, in two forms: on a window (the default
// SDL driver, which honours SDL_RENDER_DRIVER) or offscreen on an ARGB
// surface through SDL's software renderer, which needs no video subsystem and
// is the headless backend. A window using the software driver and the
// offscreen form run the same code, so screenshots match what the window shows.
//
// The renderer owns its SDL_Renderer, its textures and (offscreen) its surface;
// the window stays the caller's and must outlive the renderer.
//
//     auto renderer = platform::SdlRenderer::createOffscreen(1280, 720);
//     engine::TextureId id = renderer->createTexture(image);
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/platform/Renderer.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

struct SdlRendererOptions {
    // Copies fully opaque textures at full opacity without blending (except
    // when rotated or mirrored); the software renderer is several times
    // faster that way, with the same pixels.
    bool opaqueFastPath = true;
    // Draws every quad as two triangles, even rectangles; for comparing the
    // paths and measuring them.
    bool geometryOnly = false;
};

class SdlRenderer : public engine::Renderer {
public:
    using Options = SdlRendererOptions;

    // How drawQuad places a quad, chosen from its corners alone.
    enum class QuadPath { None, Copy, CopyEx, Geometry };

    // Where drawQuad puts a quad: the path, and for copies the destination
    // rectangle, the clockwise angle in degrees about its centre and the flip.
    // Public so that a bare SDL loop can issue exactly the same calls.
    struct Placement {
        QuadPath path = QuadPath::None;
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    // nullptr (after one log line) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                        LogFunction log = {}, Options options = {});
    // nullptr (after one log line) when the surface or renderer cannot be made.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, LogFunction log = {},
                                                        Options options = {});

    // Copies the window's finished frame aside before presenting it, so that
    // readPixels works on drivers whose back buffer is undefined after a
    // present. Costs a read-back per frame; off by default.
    void setCaptureFrames(bool capture) { captureFrames_ = capture; }

    static QuadPath classifyQuad(const engine::Quad& quad);
    static Placement placeQuad(const engine::Quad& quad);

    // The SDL objects underneath, for benchmarks that draw the same frame by
    // hand on the same renderer and surface (the surface is null on a window).
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int outputWidth() const override;
    int outputHeight() const override;
    engine::TextureId createTexture(const engine::Image& image) override;
    void destroyTexture(engine::TextureId id) override;
    void beginFrame(engine::Color4B clear) override;
    // An empty source rectangle stands for the whole texture.
    void drawQuad(const engine::Quad& quad) override;
    void fillRect(const engine::RectI& rect, engine::Color4B color) override;
    void setClip(const std::optional<engine::RectI>& rect) override;
    void endFrame() override;
    // Offscreen: the surface, which holds the last finished frame until the
    // next beginFrame. Window: the captured frame if capturing, else the
    // back buffer as the driver left it.
    engine::Image readPixels() override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every texel has alpha 255
        // What SDL holds for this texture, so draws only change what differs.
        engine::Color4B mod;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, LogFunction log, Options options);
    void applyTextureState(Texture& texture, engine::Color4B color, SDL_BlendMode blend);
    void drawGeometry(const Texture& texture, const engine::Quad& quad, const SDL_Rect& source);
    void setDrawColor(engine::Color4B color);
    void readInto(engine::Image& image);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only; owned
    LogFunction log_;
    Options options_;
    std::unordered_map<engine::TextureId, Texture> textures_;
    engine::TextureId nextId_ = 1;
    std::optional<engine::Color4B> drawColor_;  // unknown until first set
    bool clipEmpty_ = false;                    // SDL treats an empty clip rect as no clip at all
    bool captureFrames_ = false;
    engine::Image capturedFrame_;
};

}  // namespace platform
