// engine::Renderer on OpenGL ES 2.0, using only what WebGL 1 also has: no
// extensions, vertex buffers (never client-side arrays), non-power-of-two
// textures with CLAMP_TO_EDGE and no mipmaps. It includes <GLES2/gl2.h> and
// nothing of the window system: the caller makes a context current (an EGL
// pbuffer or surfaceless context, SDL's GL ES window context, the Android
// activity's GL view, a WebGL canvas) and keeps it current on the drawing
// thread while the renderer lives.
//
// Quads are batched: quads with the same texture, blending and clip go out in
// one draw call, gathered over the frame and drawn at its end (or before a
// read-back, or before a texture they use is destroyed). A quad joins an
// earlier call of its state when no quad drawn between them touches its
// pixels (BatchPlanner), so the pixels are those of drawing in order; fills
// use a 1x1 white texture, so they join the calls of other fills; an opaque
// picture at full opacity goes out unblended.
// Textures are kept premultiplied (converted at upload) and blended so, which
// gives the straight blend of the pictures and the software renderer
// (docs/engine.md, "Blending and renderers") without dark fringes where a
// scaled picture's filtering mixes a clear texel in.
//
// Two targets: the framebuffer bound when a frame begins (a window's or the
// caller's; the context layer presents it), or a framebuffer object of the
// renderer's own whose colour texture holds the last finished frame, which
// readPixels reads back (headless runs and shots).
//
//     auto renderer = platform::Gles2Renderer::create({.offscreen = true, .width = 1280,
//                                                      .height = 720});
//     engine::TextureId id = renderer->createTexture(image);
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Renderer.h"
#include "platform/gles2/BatchPlanner.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

struct Gles2Target {
    // Draw into a framebuffer object of width x height (else the framebuffer bound at beginFrame).
    bool offscreen = false;
    int width = 0;
    int height = 0;
    // Bound framebuffer: its size in pixels, asked at every beginFrame (a window resizes).
    std::function<std::pair<int, int>()> drawableSize = {};
    // Bound framebuffer: shows the finished frame (a buffer swap); empty where the caller does.
    std::function<void()> present = {};
    // Pictures drawn at another size than their own are filtered linearly (smooth outlines);
    // false: nearest texels, as SDL's renderers scale by default.
    bool linearFiltering = true;
    // A quad may join an earlier draw call of its texture across quads it does not overlap;
    // false: the calls follow the drawing order, broken at every change (for comparisons).
    bool reorderBatches = true;
};

struct QuadPlacement;  // where a quad goes (Gles2Renderer.cpp)

// 20 bytes: what a plain textured quad needs and nothing more.
struct Gles2Vertex {
    float x, y;               // output pixels
    float u, v;               // texture coordinates, 0 to 1 across the texture
    std::uint8_t r, g, b, a;  // tint and opacity, straight
};

// A draw call as it goes out: for benchmarks that replay the renderer's own batches on bare GL.
struct Gles2Batch {
    engine::TextureId texture = 0;  // 0: the 1x1 white texture of fills
    bool blended = true;
    std::optional<engine::RectI> clip;  // as setClip took it: output pixels, first row at the top
    const Gles2Vertex* vertices = nullptr;  // four a quad, corners in order
    int quads = 0;
};

class Gles2Renderer : public engine::Renderer {
public:
    // nullptr (after one log line) when the shaders, buffers or the framebuffer object cannot be
    // made in the current context.
    static std::unique_ptr<Gles2Renderer> create(Gles2Target target, LogFunction log = {});
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    // The shaders, for a bare GL loop that draws the same batches the same way: attributes
    // aPosition (x, y), aTexCoord (u, v) and aColor (r, g, b, a normalised), uniforms uScale
    // (2 / width, +-2 / height: the sign flips y for a window) and uTexture.
    static const char* vertexShaderSource();
    static const char* fragmentShaderSource();
    // The image as the renderer keeps it: each texel's colour times its alpha, rounded.
    static engine::Image premultipliedCopy(const engine::Image& image);
    // Called with every batch just before it is drawn (nothing by default).
    void setBatchObserver(std::function<void(const Gles2Batch&)> observer) {
        batchObserver_ = std::move(observer);
    }

    // Bound framebuffer: reads each finished frame back before presenting it, for readPixels.
    void setCaptureFrames(bool capture) { captureFrames_ = capture; }
    // A new output size: offscreen, the framebuffer object's (the frame so far is dropped); on
    // the bound framebuffer without drawableSize, the size the caller's surface now has.
    bool resize(int width, int height);

    // The context is gone (an Android pause, a dropped WebGL context): every GL name the
    // renderer held is forgotten without being deleted, and the textures with it. Until
    // contextRestored nothing is drawn and no texture is made.
    void contextLost();
    // A new context is current: the shaders, buffers and framebuffer object are made in it.
    // The host then tells the director (Director::texturesLost), which makes every texture
    // again at its next draw.
    bool contextRestored();
    bool hasContext() const { return program_ != 0; }
    // Whether the current context holds the renderer's objects (false after a context was
    // made anew under the renderer, as an Android activity's GL view does after a pause).
    bool objectsAreCurrent() const;

    // Draw calls and quads of the last finished frame.
    int lastFrameDrawCalls() const { return lastDrawCalls_; }
    int lastFrameQuads() const { return lastQuads_; }
    size_t textureCount() const { return textures_.size(); }

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    engine::TextureId createTexture(const engine::Image& image) override;
    void destroyTexture(engine::TextureId id) override;
    void beginFrame(engine::Color4B clear) override;
    // An empty source rectangle stands for the whole texture.
    void drawQuad(const engine::Quad& quad) override;
    void fillRect(const engine::RectI& rect, engine::Color4B color) override;
    void setClip(const std::optional<engine::RectI>& rect) override;
    void endFrame() override;
    engine::Image readPixels() override;
    bool texturesCanBeLost() const override { return true; }

private:
    using Vertex = Gles2Vertex;
    struct Texture {
        engine::TextureId id = 0;  // 0: the white texture
        GLuint name = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every texel has alpha 255
    };

    Gles2Renderer(Gles2Target target, LogFunction log);
    bool makeObjects();
    void forgetObjects();
    GLuint compile(GLenum kind, const char* source);
    bool makeFramebuffer();
    void bindState();
    void addQuad(const Texture& texture, const QuadPlacement& placed, const engine::RectI& source,
                 engine::Color4B color);
    void applyBlend(bool opaque);
    // Draws the calls gathered so far, in order.
    void flush();
    // Forgets the calls gathered, drawn or not.
    void dropCalls();
    void applyClip(const std::optional<engine::RectI>& clip);
    void readInto(engine::Image& image);
    void fail(const std::string& what);

    Gles2Target target_;
    LogFunction log_;
    int width_ = 0;
    int height_ = 0;

    GLuint program_ = 0;
    GLint scaleUniform_ = -1;
    GLint samplerUniform_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    Texture white_;           // 1x1, for fills
    GLuint framebuffer_ = 0;  // offscreen only
    GLuint colour_ = 0;       // its colour texture

    std::unordered_map<engine::TextureId, Texture> textures_;
    engine::TextureId nextId_ = 1;
    GLint maxTextureSize_ = 0;

    // The frame's draw calls, gathered until flush: each one's quads share texture, blending
    // and clip. calls_ keeps its vectors from frame to frame; the first planner_.calls() are in
    // use.
    struct Call {
        Texture texture;
        bool opaque = false;  // an opaque picture at full opacity replaces what is under it
        std::optional<engine::RectI> clip;
        std::vector<Vertex> vertices;
    };
    BatchPlanner planner_;
    std::vector<Call> calls_;
    // The clip rectangles of the calls gathered, by index (BatchPlanner::State::clip).
    std::vector<engine::RectI> frameClips_;
    int clipIndex_ = -1;  // setClip's, in frameClips_
    std::function<void(const Gles2Batch&)> batchObserver_;
    bool unblended_ = false;                    // GL_BLEND off, as last set
    std::optional<engine::RectI> clip_;         // as setClip last took it
    std::optional<engine::RectI> appliedClip_;  // the scissor's
    bool clipEmpty_ = false;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    int quads_ = 0;
    int lastDrawCalls_ = 0;
    int lastQuads_ = 0;

    bool captureFrames_ = false;
    bool uploadedSinceCheck_ = false;  // release builds: glGetError once, at the frame's end
    engine::Image capturedFrame_;
};

}  // namespace platform
