#include "platform/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace platform {

namespace {

// Quads per draw call at most: their vertices must be reachable by 16-bit indices.
constexpr int kMaxBatchQuads = 8192;

// Positions arrive in output pixels; uScale and uFlip take them to clip space.
// Offscreen, row 0 of the output is the framebuffer's first row in memory, so
// read-back needs no flip; a window's framebuffer has its first row at the bottom.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale + vec2(-1.0, -sign(uScale.y)), 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// Texture coordinates of large pictures need more than mediump's 10 bits.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// Corners this close to whole pixels count as whole (the float noise of the engine's transforms).
constexpr float kPixelTolerance = 1e-3f;

float snapped(float v) {
    const float whole = std::round(v);
    return std::fabs(v - whole) <= kPixelTolerance ? whole : v;
}

// Where a quad goes and which texels it shows, in pixels and texels.
struct Placed {
    std::array<engine::Vec2, 4> corners;
    float s0, t0, s1, t1;  // texel coordinates of the source's left, top, right, bottom
};

// The texel span a software renderer's nearest scale of `source` texels onto `size` pixels
// reads: pixel i shows texel (inc / 2 + i * inc) >> 16, inc = (source << 16) / size. The span
// interpolated over the pixels gives those texels, a hair past the exact boundaries (float
// interpolation lands on either side of a whole texel).
std::pair<float, float> stretchSpan(int source, int size) {
    if (size <= 0 || source == size) return {0.0f, static_cast<float>(source)};
    const auto inc = static_cast<double>((static_cast<std::int64_t>(source) << 16) / size);
    const double start = std::floor(inc / 2) / 65536.0 - inc / 2 / 65536.0 + 1.0 / 4096;
    return {static_cast<float>(start), static_cast<float>(start + size * inc / 65536.0)};
}

// An upright, unmirrored rectangle is placed as the software renderer places a copy: its
// position and size each cut to whole pixels (towards zero), and scaled with the same
// choice of texels, so both renderers show the same texels in the same pixels. Other quads
// keep their exact corners.
Placed place(const std::array<engine::Vec2, 4>& c, const engine::RectI& s) {
    Placed p{c, static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.x + s.w),
             static_cast<float>(s.y + s.h)};
    const engine::Vec2 e1 = c[1] - c[0];
    const engine::Vec2 e2 = c[3] - c[0];
    const engine::Vec2 far = c[0] + e1 + e2;
    const bool upright = std::fabs(e1.y) <= kPixelTolerance && std::fabs(e2.x) <= kPixelTolerance &&
                         e1.x > kPixelTolerance && e2.y > kPixelTolerance &&
                         far.distance(c[2]) <= kPixelTolerance * (1 + e1.x + e2.y);
    if (!upright) return p;
    const float x = std::trunc(snapped(c[0].x)), y = std::trunc(snapped(c[0].y));
    const float w = std::trunc(snapped(e1.x)), h = std::trunc(snapped(e2.y));
    p.corners = {engine::Vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const auto [sx0, sx1] = stretchSpan(s.w, static_cast<int>(w));
    const auto [sy0, sy1] = stretchSpan(s.h, static_cast<int>(h));
    p.s0 = static_cast<float>(s.x) + sx0;
    p.s1 = static_cast<float>(s.x) + sx1;
    p.t0 = static_cast<float>(s.y) + sy0;
    p.t1 = static_cast<float>(s.y) + sy1;
    return p;
}

void setTextureParameters() {
    // Nearest texels, as the software renderer scales; no mipmaps, clamped: what any
    // non-power-of-two texture may have in GL ES 2 and WebGL 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(Gles2Target target, LogFunction log) {
    std::unique_ptr<Gles2Renderer> r(new Gles2Renderer(std::move(target), std::move(log)));
    if (!r->makeObjects()) return nullptr;
    return r;
}

Gles2Renderer::Gles2Renderer(Gles2Target target, LogFunction log)
    : target_(std::move(target)), log_(std::move(log)) {
    width_ = target_.width;
    height_ = target_.height;
    vertices_.reserve(static_cast<size_t>(kMaxBatchQuads) * 4);
}

Gles2Renderer::~Gles2Renderer() {
    if (!program_) return;
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &white_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

void Gles2Renderer::fail(const std::string& what) {
    if (log_) log_("Gles2Renderer: " + what);
}

GLuint Gles2Renderer::compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        fail(std::string("a shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Gles2Renderer::makeObjects() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kPositionAttribute, "aPosition");
    glBindAttribLocation(program, kTexCoordAttribute, "aTexCoord");
    glBindAttribLocation(program, kColorAttribute, "aColor");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        fail(std::string("the shaders do not link: ") + info);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    scaleUniform_ = glGetUniformLocation(program_, "uScale");
    samplerUniform_ = glGetUniformLocation(program_, "uTexture");

    // Two triangles per quad, 0-1-2 and 0-2-3, the same for every batch.
    std::vector<GLushort> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {
            base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
            base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.capacity() * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    if (target_.offscreen && !makeFramebuffer()) {
        forgetObjects();
        return false;
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        fail("GL error " + std::to_string(error) + " while setting up");
        forgetObjects();
        return false;
    }
    return true;
}

bool Gles2Renderer::makeFramebuffer() {
    if (width_ <= 0 || height_ <= 0 || width_ > maxTextureSize_ || height_ > maxTextureSize_) {
        fail("cannot draw offscreen at " + std::to_string(width_) + "x" + std::to_string(height_));
        return false;
    }
    if (!colour_) glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        fail("the offscreen framebuffer is incomplete (" + std::to_string(status) + ")");
        return false;
    }
    // A fresh framebuffer holds undefined pixels: read before a first frame, it shows black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void Gles2Renderer::forgetObjects() {
    textures_.clear();
    program_ = 0;
    vertexBuffer_ = indexBuffer_ = white_ = framebuffer_ = colour_ = 0;
    vertices_.clear();
    batchTexture_ = 0;
    appliedClip_.reset();
    inFrame_ = false;
}

void Gles2Renderer::contextLost() {
    forgetObjects();
    ++generation_;
}

bool Gles2Renderer::contextRestored() {
    if (program_) return true;
    ++generation_;
    return makeObjects();
}

bool Gles2Renderer::resize(int width, int height) {
    if (!target_.offscreen) return false;
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    return program_ && makeFramebuffer();
}

engine::TextureId Gles2Renderer::createTexture(const engine::Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        fail("cannot make a texture from an empty or malformed image");
        return 0;
    }
    if (!program_) return 0;
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        fail("cannot create a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " texture: the largest is " + std::to_string(maxTextureSize_));
        return 0;
    }
    flush();  // the batch may still draw with the texture unit's binding
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        fail("cannot create a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " texture: GL error " + std::to_string(error));
        glDeleteTextures(1, &name);
        return 0;
    }
    const engine::TextureId id = nextId_++;
    textures_[id] = Texture{name, image.width, image.height};
    return id;
}

void Gles2Renderer::destroyTexture(engine::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (batchTexture_ == it->second.name) flush();
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

void Gles2Renderer::bindState() {
    if (target_.offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else if (target_.drawableSize) {
        const auto [w, h] = target_.drawableSize();
        width_ = w;
        height_ = h;
    }
    glViewport(0, 0, width_, height_);
    // The caller's context may hold any state: set everything the drawing relies on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // Straight alpha, as the software renderer blends: colour by the source's alpha, the
    // destination's alpha kept towards opaque.
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    const float sy = target_.offscreen ? 2.0f / static_cast<float>(std::max(1, height_))
                                       : -2.0f / static_cast<float>(std::max(1, height_));
    glUniform2f(scaleUniform_, 2.0f / static_cast<float>(std::max(1, width_)), sy);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

void Gles2Renderer::beginFrame(engine::Color4B clear) {
    if (!program_) return;
    bindState();
    inFrame_ = true;
    drawCalls_ = 0;
    quads_ = 0;
    vertices_.clear();
    batchTexture_ = 0;
    // A new frame is cleared whole, whatever the clip.
    glDisable(GL_SCISSOR_TEST);
    appliedClip_.reset();
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::addQuad(GLuint texture, const std::array<engine::Vec2, 4>& corners, float u0,
                            float v0, float u1, float v1, engine::Color4B color) {
    if (texture != batchTexture_ || clip_ != appliedClip_ ||
        vertices_.size() >= static_cast<size_t>(kMaxBatchQuads) * 4) {
        flush();
        batchTexture_ = texture;
    }
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(
            {corners[i].x, corners[i].y, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a});
    }
    ++quads_;
}

void Gles2Renderer::applyClip() {
    if (clip_ == appliedClip_) return;
    appliedClip_ = clip_;
    if (!clip_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const int y = target_.offscreen ? clip_->y : height_ - clip_->y - clip_->h;
    glScissor(clip_->x, y, clip_->w, clip_->h);
}

void Gles2Renderer::flush() {
    if (vertices_.empty() || !program_) {
        vertices_.clear();
        return;
    }
    applyClip();
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    ++drawCalls_;
    vertices_.clear();
}

void Gles2Renderer::drawQuad(const engine::Quad& quad) {
    if (!inFrame_ || clipEmpty_ || quad.color.a == 0) return;
    auto it = textures_.find(quad.texture);
    if (it == textures_.end()) return;
    const Texture& t = it->second;
    engine::RectI s = quad.source;
    if (s.w <= 0 || s.h <= 0) s = {0, 0, t.width, t.height};
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const Placed p = place(quad.corners, s);
    addQuad(t.name, p.corners, p.s0 / w, p.t0 / h, p.s1 / w, p.t1 / h, quad.color);
}

void Gles2Renderer::fillRect(const engine::RectI& rect, engine::Color4B color) {
    if (!inFrame_ || clipEmpty_ || color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    const auto x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
    addQuad(white_, {engine::Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 0, 0, 1, 1, color);
}

void Gles2Renderer::setClip(const std::optional<engine::RectI>& rect) {
    clipEmpty_ = rect && (rect->w <= 0 || rect->h <= 0);
    clip_ = clipEmpty_ ? std::nullopt : rect;
}

void Gles2Renderer::endFrame() {
    if (!inFrame_) return;
    flush();
    inFrame_ = false;
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    if (target_.offscreen) return;
    if (captureFrames_) readInto(capturedFrame_);
    if (target_.present) target_.present();
}

void Gles2Renderer::readInto(engine::Image& image) {
    if (image.width != width_ || image.height != height_)
        image = engine::Image::uninitialized(width_, height_);
    if (!program_ || width_ <= 0 || height_ <= 0) {
        std::fill(image.rgba.begin(), image.rgba.end(), 0);
        return;
    }
    flush();
    if (target_.offscreen) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (target_.offscreen) return;
    // A window's first row in memory is its bottom one.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* bottom = image.rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.data(), swap.data() + row, bottom);
    }
}

engine::Image Gles2Renderer::readPixels() {
    if (!target_.offscreen && captureFrames_ && !capturedFrame_.empty()) return capturedFrame_;
    engine::Image image;
    readInto(image);
    return image;
}

}  // namespace platform
