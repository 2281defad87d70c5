// engine::Renderer on SDL_Renderer, in two forms: on a window (the default
// SDL driver, which honours SDL_RENDER_DRIVER, or SDL's software driver
// drawing into the window's own framebuffer, with no GL at all) or offscreen on an ARGB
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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    // On the software renderer, keeps a scaled copy of a picture that is drawn
    // at the same size frame after frame, where SDL would otherwise scale it
    // into a temporary surface on every draw (a copy reaching past the edge
    // of the output, an unblended one, and with linearScaling a blended one
    // too), and draws that copy unscaled. Same
    // pixels; a full-screen layer costs a plain blit instead of a scale, an
    // allocation and a blit.
    bool prescaledCopies = true;
    // Offscreen, fills a translucent rectangle (a fade's overlay) with its own
    // loop over the surface, with the same arithmetic as SDL's blended fill
    // (out = dst * (255 - a) / 255 + colour * a / 255 per channel, each
    // quotient truncated) at a fraction of its cost; an opaque fill is an
    // unblended one, which gives the same pixels.
    bool fastFills = true;
    // Scales pictures with SDL's linear filter (SDL_ScaleModeLinear), as the GL ES 2 renderer
    // does: smooth outlines, and the two renderers' pictures within the renderer contract
    // (docs/engine.md). false: nearest texels, SDL's default.
    bool linearScaling = true;
};

class SdlRenderer : public engine::Renderer {
public:
    using Options = SdlRendererOptions;

    // How drawQuad places a quad, chosen from its corners alone.
    enum class QuadPath { None, Copy, CopyEx, Geometry };

    // Where drawQuad puts a quad: the path, and for copies the destination
    // rectangle, the clockwise angle in degrees about the pivot (relative to
    // the rectangle; its centre except for quarter turns) and the flip.
    // Public so that a bare SDL loop can issue exactly the same calls.
    struct Placement {
        QuadPath path = QuadPath::None;
        SDL_FRect dst{};
        SDL_FPoint pivot{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    // Which SDL driver draws on a window.
    enum class WindowDriver {
        Default,   // SDL's choice (on most desktops its OpenGL driver)
        Software,  // SDL's software renderer in the window's framebuffer, without
                   // GL even to show it (the default one where the window has no
                   // framebuffer of its own); never waits for vsync
    };

    // nullptr (after one log line) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(
        SDL_Window* window, bool vsync, LogFunction log = {}, Options options = {},
        WindowDriver driver = WindowDriver::Default);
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
    // SDL's name of the driver drawing ("software", "opengl", ...).
    std::string driverName() const;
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
    // Makes the quad's scaled copy now (see prescaledCopies), if it would get one.
    size_t prepareQuad(const engine::Quad& quad, size_t budgetBytes) override;
    void fillRect(const engine::RectI& rect, engine::Color4B color) override;
    void setClip(const std::optional<engine::RectI>& rect) override;
    void endFrame() override;
    // Offscreen: the surface, which holds the last finished frame until the
    // next beginFrame. Window: the captured frame if capturing, else the
    // back buffer as the driver left it.
    engine::Image readPixels() override;

    // Scaled copies held for prescaledCopies, and the bytes they take.
    size_t prescaledCount() const;
    size_t prescaledBytes() const { return prescaledBytes_; }

private:
    // A picture drawn at a size other than its own, kept scaled to that size.
    struct Prescaled {
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        int sightings = 0;  // draws at this size and source in a row
        std::uint64_t lastFrame = 0;
        SDL_Texture* texture = nullptr;  // made on the second sighting
        // The part with any texel not wholly clear: a blended draw of the rest changes nothing.
        SDL_Rect visible{};
        // Whether texture holds only the visible part (a picture mostly clear, such as a
        // full-screen layer with a few things on it), not the whole copy.
        bool cropped = false;
        size_t bytes = 0;  // what texture takes
        engine::Color4B mod{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        // The copy with a steady tint already applied, for unblended draws (a dimmed backdrop):
        // a plain copy a frame where the tint would cost a multiply per pixel.
        SDL_Texture* tinted = nullptr;
        engine::Color4B tint{255, 255, 255, 255};
        int tintSightings = 0;  // unblended draws with that tint in a row
    };

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every texel has alpha 255
        // What SDL holds for this texture, so draws only change what differs.
        engine::Color4B mod;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Prescaled prescaled;
    };

    // What drawing a quad takes, worked out from it alone: its texture, source, placement, blend.
    struct QuadSetup {
        Texture* texture = nullptr;
        SDL_Rect source{};
        Placement placement;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, LogFunction log, Options options);
    std::optional<QuadSetup> setUp(const engine::Quad& quad);
    static void applyState(SDL_Texture* texture, engine::Color4B& held, SDL_BlendMode& heldBlend,
                           engine::Color4B color, SDL_BlendMode blend);
    void applyTextureState(Texture& texture, engine::Color4B color, SDL_BlendMode blend);
    // The scaled copy to draw in place of texture, or nullptr to let SDL scale.
    // readyBudget: readying, make it on this sighting if it takes at most this many bytes.
    SDL_Texture* prescaledFor(Texture& texture, const SDL_Rect& source, const SDL_FRect& dst,
                              SDL_BlendMode blend,
                              std::optional<size_t> readyBudget = std::nullopt);
    SDL_Rect visiblePart(SDL_Texture* scaled, int w, int h);
    // A new target texture of w x h holding source of from (all of it: nullptr), copied with
    // the state from has now, and itself unblended; nullptr when it cannot be made.
    SDL_Texture* copyInto(SDL_Texture* from, const SDL_Rect* source, int w, int h);
    void releasePrescaled(Prescaled& p);
    // The kept copy of p with color's tint applied, or nullptr to tint it while drawing.
    SDL_Texture* tintedFor(Prescaled& p, engine::Color4B color);
    void releaseTinted(Prescaled& p);
    void releaseStalePrescaled();
    void drawGeometry(const Texture& texture, const engine::Quad& quad, const SDL_Rect& source);
    void setDrawColor(engine::Color4B color);
    void setDrawBlend(SDL_BlendMode blend);
    // The blended fill on the offscreen surface, clipped; false when it is left to SDL.
    bool blendFillSurface(const SDL_Rect& rect, engine::Color4B color);
    void readInto(engine::Image& image);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only; owned
    LogFunction log_;
    Options options_;
    std::unordered_map<engine::TextureId, Texture> textures_;
    engine::TextureId nextId_ = 1;
    std::optional<engine::Color4B> drawColor_;  // unknown until first set
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_BLEND;
    std::optional<engine::RectI> clip_;
    bool clipEmpty_ = false;  // SDL treats an empty clip rect as no clip at all
    bool captureFrames_ = false;
    engine::Image capturedFrame_;
    bool software_ = false;  // SDL's software renderer, where scaling is done on the CPU
    std::uint64_t frame_ = 0;
    std::uint64_t nextRelease_ = 0;  // the first frame a kept copy can have gone idle
    size_t prescaledBytes_ = 0;
};

}  // namespace platform
