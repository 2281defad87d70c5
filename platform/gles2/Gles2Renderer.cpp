#include "platform/gles2/Gles2Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/QuadShape.h"

namespace platform {

// Where a quad goes: its corners on screen, cut to whole pixels as the software renderer cuts
// them. Corner i shows the source rectangle's corner i (top-left, top-right, bottom-right,
// bottom-left of the picture).
struct QuadPlacement {
    std::array<engine::Vec2, 4> corners;
};

namespace {

// Quads per draw call at most: their vertices must be reachable by 16-bit indices.
constexpr int kMaxBatchQuads = 8192;

// Positions arrive in output pixels; uScale takes them to clip space. Offscreen,
// row 0 of the output is the framebuffer's first row in memory, so read-back
// needs no flip; a window's framebuffer has its first row at the bottom.
// The tint and opacity arrive straight and leave premultiplied, as the textures are.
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
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

// One fetch at the interpolated coordinate, untouched, so that no arithmetic of the fragment
// stage needs more than mediump (GL ES 2 leaves highp there optional): the sampler filters,
// and the premultiplied texel times the premultiplied colour is the premultiplied result.
constexpr const char* kFragmentShader = R"(
precision mediump float;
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

// A quad is placed as the software renderer places it, so both renderers cover the same
// pixels:
// - a rectangle on the axes (upright, mirrored or a quarter turn, as a rotated sheet frame):
//   its box cut to whole pixels, position and size each towards zero;
// - a rectangle at another angle: the unrotated rectangle about the same centre, cut to whole
//   pixels the same way, turned about the point the software renderer turns it about (its
//   cut corner plus half its uncut size);
// - any other shape: its exact corners.
// The box of a quad's corners.
struct CornerBox {
    float minX, minY, maxX, maxY;
};
CornerBox cornerBox(const std::array<engine::Vec2, 4>& c) {
    CornerBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec2& v : c) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

QuadPlacement place(const std::array<engine::Vec2, 4>& c) {
    QuadPlacement p;
    p.corners = c;
    const QuadShape shape(c);
    const auto& [e1, e2, len1, len2] = shape;
    if (shape.degenerate() || !shape.rectangle(c)) return p;

    const bool onAxes =
        (std::fabs(e1.y) <= kPixelTolerance && std::fabs(e2.x) <= kPixelTolerance) ||
        (std::fabs(e1.x) <= kPixelTolerance && std::fabs(e2.y) <= kPixelTolerance);
    if (onAxes) {
        const auto [minX, minY, maxX, maxY] = cornerBox(c);
        const float x = std::trunc(snapped(minX)), y = std::trunc(snapped(minY));
        const float w = std::trunc(snapped(maxX - minX)), h = std::trunc(snapped(maxY - minY));
        for (int i = 0; i < 4; ++i) {
            p.corners[i] = {c[i].x - minX < (maxX - minX) / 2 ? x : x + w,
                            c[i].y - minY < (maxY - minY) / 2 ? y : y + h};
        }
        return p;
    }

    const bool mirrored = shape.mirrored();
    const engine::Vec2 axis = mirrored ? e1 * (-1.0f / len1) : e1 * (1.0f / len1);
    const engine::Vec2 centre = c[0] + (e1 + e2) * 0.5f;
    const float fx = snapped(centre.x - len1 / 2), fy = snapped(centre.y - len2 / 2);
    const float fw = snapped(len1), fh = snapped(len2);
    const float x = std::trunc(fx), y = std::trunc(fy), w = std::trunc(fw), h = std::trunc(fh);
    const engine::Vec2 pivot{x + fw / 2, y + fh / 2};
    auto turn = [&](float px, float py) {
        const float dx = px - pivot.x, dy = py - pivot.y;
        return engine::Vec2{pivot.x + dx * axis.x - dy * axis.y,
                            pivot.y + dx * axis.y + dy * axis.x};
    };
    const engine::Vec2 tl = turn(x, y), tr = turn(x + w, y), br = turn(x + w, y + h),
                       bl = turn(x, y + h);
    // Mirrored: the source's left edge lands on the rectangle's right.
    p.corners = mirrored ? std::array<engine::Vec2, 4>{tr, tl, bl, br}
                         : std::array<engine::Vec2, 4>{tl, tr, br, bl};
    return p;
}

// No mipmaps, clamped: what any non-power-of-two texture may have in GL ES 2 and WebGL 1.
// Linear: a scaled picture is smooth, and one drawn at its size on whole pixels samples the
// texel centres, which gives the texels themselves.
void setTextureParameters(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The image's texels with their colour times their alpha, rounded; nullptr when every texel is
// opaque, as the image then is its own premultiplied form.
std::unique_ptr<std::uint8_t[]> premultiplied(const engine::Image& image, bool opaque) {
    if (opaque) return nullptr;
    const size_t bytes = image.rgba.size();
    auto out = std::make_unique<std::uint8_t[]>(bytes);
    const std::uint8_t* in = image.rgba.data();
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = in[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = static_cast<std::uint8_t>((in[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

}  // namespace

engine::Image Gles2Renderer::premultipliedCopy(const engine::Image& image) {
    engine::Image out = image;
    if (const auto texels = premultiplied(image, image.allOpaque()))
        std::copy(texels.get(), texels.get() + image.rgba.size(), out.rgba.begin());
    return out;
}

const char* Gles2Renderer::vertexShaderSource() {
    return kVertexShader;
}

const char* Gles2Renderer::fragmentShaderSource() {
    return kFragmentShader;
}

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(Gles2Target target, LogFunction log) {
    std::unique_ptr<Gles2Renderer> r(new Gles2Renderer(std::move(target), std::move(log)));
    if (!r->makeObjects()) return nullptr;
    return r;
}

Gles2Renderer::Gles2Renderer(Gles2Target target, LogFunction log)
    : target_(std::move(target)),
      log_(std::move(log)),
      planner_(kMaxBatchQuads, target_.reorderBatches ? BatchPlanner::kLookBack : 1) {
    width_ = target_.width;
    height_ = target_.height;
}

Gles2Renderer::~Gles2Renderer() {
    if (!program_) return;
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &white_.name);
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
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(static_cast<size_t>(kMaxBatchQuads) * 4 * sizeof(Vertex)),
                 nullptr, GL_STREAM_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = {0, 0, 1, 1, true};
    glGenTextures(1, &white_.name);
    glBindTexture(GL_TEXTURE_2D, white_.name);
    setTextureParameters(false);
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
    setTextureParameters(false);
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
    vertexBuffer_ = indexBuffer_ = framebuffer_ = colour_ = 0;
    white_ = {};
    dropCalls();
    appliedClip_.reset();
    inFrame_ = false;
}

void Gles2Renderer::contextLost() {
    forgetObjects();
}

bool Gles2Renderer::contextRestored() {
    if (program_) return true;
    return makeObjects();
}

bool Gles2Renderer::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == width_ && height == height_) return true;
    width_ = width;
    height_ = height;
    return !target_.offscreen || (program_ && makeFramebuffer());
}

bool Gles2Renderer::objectsAreCurrent() const {
    return program_ && glIsProgram(program_) == GL_TRUE;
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
    const bool opaque = image.allOpaque();
    const auto converted = premultiplied(image, opaque);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setTextureParameters(target_.linearFiltering);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 converted ? converted.get() : image.rgba.data());
#ifndef NDEBUG
    // glGetError waits for the GPU (in a browser, a round trip to its GPU
    // process): debug builds check each upload, release builds once after a
    // frame that uploaded (endFrame).
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        fail("cannot create a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " texture: GL error " + std::to_string(error));
        glDeleteTextures(1, &name);
        return 0;
    }
#else
    uploadedSinceCheck_ = true;
#endif
    const engine::TextureId id = nextId_++;
    textures_[id] = Texture{id, name, image.width, image.height, opaque};
    return id;
}

void Gles2Renderer::destroyTexture(engine::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The calls gathered may draw with it.
    for (size_t i = 0; i < planner_.calls(); ++i) {
        if (calls_[i].texture.name == it->second.name) {
            flush();
            break;
        }
    }
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

void Gles2Renderer::bindState() {
    if (target_.offscreen) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // The caller's context may hold any state: set everything the drawing relies on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    // Premultiplied: the fragment is the texel's colour already times its alpha and the
    // node's opacity, added to the destination times one minus that alpha. The same pixels as
    // the software renderer's straight blend, and no dark fringe where filtering mixes a
    // clear texel in.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    unblended_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    const float sy = target_.offscreen ? 2.0f / static_cast<float>(std::max(1, height_))
                                       : -2.0f / static_cast<float>(std::max(1, height_));
    glUniform2f(scaleUniform_, 2.0f / static_cast<float>(std::max(1, width_)), sy);
    glUniform1i(samplerUniform_, 0);
    // Whatever the scissor was, the next call sets its own.
    glDisable(GL_SCISSOR_TEST);
    appliedClip_.reset();
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const struct {
        GLuint index;
        GLint size;
        GLenum type;
        size_t offset;
    } attributes[] = {{kPositionAttribute, 2, GL_FLOAT, offsetof(Vertex, x)},
                      {kTexCoordAttribute, 2, GL_FLOAT, offsetof(Vertex, u)},
                      {kColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, r)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.index);
        glVertexAttribPointer(a.index, a.size, a.type,
                              a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
}

void Gles2Renderer::beginFrame(engine::Color4B clear) {
    if (!program_) return;
    if (!target_.offscreen && target_.drawableSize) {
        const auto [w, h] = target_.drawableSize();
        width_ = w;
        height_ = h;
    }
    bindState();
    inFrame_ = true;
    drawCalls_ = 0;
    quads_ = 0;
    dropCalls();
    // A new frame is cleared whole, whatever the clip (bindState left the scissor off).
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::dropCalls() {
    for (size_t i = 0; i < planner_.calls(); ++i) calls_[i].vertices.clear();
    planner_.clear();
    frameClips_.clear();
    clipIndex_ = -1;
    if (clip_) setClip(clip_);  // the clip set stays in force for the next quads
}

void Gles2Renderer::addQuad(const Texture& texture, const QuadPlacement& p,
                            const engine::RectI& source, engine::Color4B color) {
    // An opaque picture at full opacity replaces what is under it: no blending, which costs a
    // read of the destination per pixel on a GPU without one of its own.
    const bool opaque = texture.opaque && color.a == 255;
    // The pixels the quad may touch: its corners' box out to whole pixels, cut by the clip.
    const auto [minX, minY, maxX, maxY] = cornerBox(p.corners);
    BatchPlanner::Box box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                          static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    if (clip_) {
        box = {std::max(box.x0, clip_->x), std::max(box.y0, clip_->y),
               std::min(box.x1, clip_->x + clip_->w), std::min(box.y1, clip_->y + clip_->h)};
    }
    const size_t before = planner_.calls();
    const size_t index = planner_.place({texture.name, opaque, clipIndex_}, box);
    if (index == before) {  // a new call
        if (calls_.size() <= index) calls_.emplace_back();
        Call& c = calls_[index];
        c.texture = texture;
        c.opaque = opaque;
        c.clip = clip_;
    }
    std::vector<Vertex>& vertices = calls_[index].vertices;
    const float su = 1.0f / static_cast<float>(texture.width),
                sv = 1.0f / static_cast<float>(texture.height);
    const float u0 = static_cast<float>(source.x) * su, v0 = static_cast<float>(source.y) * sv;
    const float u1 = static_cast<float>(source.x + source.w) * su,
                v1 = static_cast<float>(source.y + source.h) * sv;
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(
            {p.corners[i].x, p.corners[i].y, u[i], v[i], color.r, color.g, color.b, color.a});
    }
    ++quads_;
}

void Gles2Renderer::applyClip(const std::optional<engine::RectI>& clip) {
    if (clip == appliedClip_) return;
    appliedClip_ = clip;
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const engine::RectI& c = *clip;
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, target_.offscreen ? c.y : height_ - c.y - c.h, c.w, c.h);
}

void Gles2Renderer::applyBlend(bool opaque) {
    if (opaque == unblended_) return;
    if (opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    unblended_ = opaque;
}

void Gles2Renderer::flush() {
    if (!program_ || planner_.calls() == 0) {
        dropCalls();
        return;
    }
    // The calls go out together, maybe long after the frame began: the state they draw with
    // is set again, in case the context served other drawing meanwhile (another renderer).
    bindState();
    for (size_t i = 0; i < planner_.calls(); ++i) {
        const Call& c = calls_[i];
        applyClip(c.clip);
        applyBlend(c.opaque);
        const int quads = static_cast<int>(c.vertices.size() / 4);
        if (batchObserver_)
            batchObserver_({c.texture.id, !c.opaque, c.clip, c.vertices.data(), quads});
        glBindTexture(GL_TEXTURE_2D, c.texture.name);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(c.vertices.size() * sizeof(Vertex)),
                        c.vertices.data());
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    dropCalls();
}

void Gles2Renderer::drawQuad(const engine::Quad& quad) {
    if (!inFrame_ || clipEmpty_ || quad.color.a == 0) return;
    auto it = textures_.find(quad.texture);
    if (it == textures_.end()) return;
    const Texture& t = it->second;
    engine::RectI s = quad.source;
    if (s.w <= 0 || s.h <= 0) s = {0, 0, t.width, t.height};
    s.x = std::clamp(s.x, 0, t.width - 1);
    s.y = std::clamp(s.y, 0, t.height - 1);
    s.w = std::min(s.w, t.width - s.x);
    s.h = std::min(s.h, t.height - s.y);
    addQuad(t, place(quad.corners), s, quad.color);
}

void Gles2Renderer::fillRect(const engine::RectI& rect, engine::Color4B color) {
    if (!inFrame_ || clipEmpty_ || color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    const auto x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
    QuadPlacement p;
    p.corners = {engine::Vec2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // The software renderer cuts dst * (255 - a) / 255 to a whole level where the GPU rounds
    // it: a translucent black fill (a fade's overlay) is one level more opaque, which darkens
    // bright pixels by up to a level more and leaves black ones black, so that on average
    // both renderers land alike.
    engine::Color4B c = color;
    if (c.r == 0 && c.g == 0 && c.b == 0 && c.a < 255) ++c.a;
    addQuad(white_, p, {0, 0, 1, 1}, c);
}

void Gles2Renderer::setClip(const std::optional<engine::RectI>& rect) {
    clipEmpty_ = rect && (rect->w <= 0 || rect->h <= 0);
    clip_ = clipEmpty_ ? std::nullopt : rect;
    // Calls of one clip share its index, so a quad under a clip set again may join them.
    clipIndex_ = -1;
    if (!clip_) return;
    const auto known = std::find(frameClips_.begin(), frameClips_.end(), *clip_);
    clipIndex_ = static_cast<int>(known - frameClips_.begin());
    if (known == frameClips_.end()) frameClips_.push_back(*clip_);
}

void Gles2Renderer::endFrame() {
    if (!inFrame_) return;
    flush();
    inFrame_ = false;
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    if (uploadedSinceCheck_) {
        uploadedSinceCheck_ = false;
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            fail("GL error " + std::to_string(error) + " in a frame that uploaded textures");
    }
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
