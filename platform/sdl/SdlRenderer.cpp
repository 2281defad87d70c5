#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/QuadShape.h"
#include "platform/sdl/PixelRows.h"

namespace platform {

namespace {

// Angles this close to a quarter turn are snapped onto it, so SDL takes its
// exact (and faster) quarter-turn rotation.
constexpr double kAngleSnapDegrees = 1e-3;
// A scaled copy not drawn for this many frames is released: a third of a
// second, so the copies of a scene that faded out are gone while the next one
// fades in, rather than held beside its copies.
constexpr std::uint64_t kPrescaledIdleFrames = 20;
// The most the scaled copies may hold together, and the largest one made, in
// output areas.
constexpr size_t kPrescaledBudgetBytes = size_t{64} << 20;
constexpr int kPrescaledMaxAreas = 4;

using Placement = SdlRenderer::Placement;

// SDL's software renderer truncates destination rectangles to whole pixels,
// so float noise just below a whole number (47.99999) would lose a pixel of
// size or position, and a copy of unchanged size would become a stretch.
SDL_FRect snappedRect(SDL_FRect r) {
    return {snapped(r.x), snapped(r.y), snapped(r.w), snapped(r.h)};
}

Placement place(const engine::Quad& quad) {
    const auto& c = quad.corners;
    const QuadShape shape(c);
    const auto& [e1, e2, len1, len2] = shape;
    Placement p;
    if (shape.degenerate()) return p;
    if (!shape.rectangle(c)) {
        p.path = SdlRenderer::QuadPath::Geometry;
        return p;
    }
    if (std::fabs(e1.y) <= kPixelTolerance && std::fabs(e2.x) <= kPixelTolerance && e1.x > 0 &&
        e2.y > 0) {
        p.path = SdlRenderer::QuadPath::Copy;
        p.dst = snappedRect(SDL_FRect{c[0].x, c[0].y, e1.x, e2.y});
        return p;
    }
    const bool mirrored = shape.mirrored();
    double radians = mirrored ? std::atan2(-e1.y, -e1.x) : std::atan2(e1.y, e1.x);
    double degrees = radians * 180.0 / std::numbers::pi;
    const double quarter = std::round(degrees / 90.0) * 90.0;
    if (std::fabs(degrees - quarter) < kAngleSnapDegrees) degrees = quarter;
    const engine::Vec2 centre = c[0] + (e1 + e2) * 0.5f;
    p.path = SdlRenderer::QuadPath::CopyEx;
    p.dst = SDL_FRect{centre.x - len1 / 2, centre.y - len2 / 2, len1, len2};
    p.pivot = {len1 / 2, len2 / 2};
    p.angle = degrees;
    p.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A quarter turn about the rectangle's own centre needs the rectangle half
    // a pixel off the grid when its sides differ by an odd number, and SDL
    // drops that half pixel, moving the picture a whole one. The same turn
    // about a whole-pixel pivot (k, k), with the rectangle moved to match,
    // lands on the corners exactly: turned clockwise it spans x from
    // dst.x + 2k - len2 and y from dst.y; turned back, x from dst.x and y from
    // dst.y + 2k - len1.
    if (degrees == quarter) {
        const long turns = ((std::lround(quarter / 90.0) % 4) + 4) % 4;
        if (turns == 1) {
            const float k = std::floor(len2 / 2);
            p.dst.x = centre.x + len2 / 2 - 2 * k;
            p.dst.y = centre.y - len1 / 2;
            p.pivot = {k, k};
        } else if (turns == 3) {
            const float k = std::floor(len1 / 2);
            p.dst.x = centre.x - len2 / 2;
            p.dst.y = centre.y + len1 / 2 - 2 * k;
            p.pivot = {k, k};
        }
    }
    p.dst = snappedRect(p.dst);
    return p;
}

bool whole(float v) {
    return v == std::floor(v) && std::fabs(v) < (1 << 24);
}

// The rectangle SDL's software renderer draws a copy at: it truncates the
// position and the size, each toward zero, to whole pixels. None when out of
// the range floats hold whole numbers in.
std::optional<SDL_FRect> drawnRect(const SDL_FRect& dst) {
    const SDL_FRect at{std::trunc(dst.x), std::trunc(dst.y), std::trunc(dst.w), std::trunc(dst.h)};
    if (!whole(at.x) || !whole(at.y) || !whole(at.w) || !whole(at.h)) return std::nullopt;
    return at;
}

}  // namespace

namespace {

// The index of the render driver SDL calls `name`, or -1.
int renderDriverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
            std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

// SDL's software renderer on the window's framebuffer. Without the hint SDL
// would show that framebuffer through a hidden GL renderer of its own, which
// loads the whole GL stack for a blit.
SDL_Renderer* softwareWindowRenderer(SDL_Window* window) {
    const int index = renderDriverIndex("software");
    if (index < 0) return nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          LogFunction log, Options options,
                                                          WindowDriver driver) {
    SDL_Renderer* renderer = nullptr;
    if (driver == WindowDriver::Software) {
        renderer = softwareWindowRenderer(window);
        if (!renderer && log) {
            log(std::string("SdlRenderer: no software framebuffer on the window (") +
                SDL_GetError() + "); SDL's default driver draws");
        }
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer) {
        if (log)
            log(std::string("SdlRenderer: cannot create a window renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(renderer, nullptr, std::move(log), options));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, LogFunction log,
                                                          Options options) {
    SDL_Surface* surface =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (log) {
            log("SdlRenderer: cannot create a " + std::to_string(width) + "x" +
                std::to_string(height) + " offscreen renderer: " + SDL_GetError());
        }
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(renderer, surface, std::move(log), options));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, LogFunction log,
                         Options options)
    : renderer_(renderer), surface_(surface), log_(std::move(log)), options_(options) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                std::string(info.name) == "software" && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) {
        releasePrescaled(texture.prescaled);
        SDL_DestroyTexture(texture.texture);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

SdlRenderer::QuadPath SdlRenderer::classifyQuad(const engine::Quad& quad) {
    return place(quad).path;
}

SdlRenderer::Placement SdlRenderer::placeQuad(const engine::Quad& quad) {
    return place(quad);
}

int SdlRenderer::outputWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

engine::TextureId SdlRenderer::createTexture(const engine::Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (log_) log_("SdlRenderer: cannot make a texture from an empty or malformed image");
        return 0;
    }
    // ARGB8888 is the format every SDL driver takes and the one the offscreen
    // surface has, so the software renderer blits without converting. Offscreen,
    // the texture is streaming so the pixels are converted straight into it (the
    // software renderer keeps a surface either way and draws the same); a window's
    // GPU driver would keep a second copy of a streaming texture, so it gets a
    // static one, filled from a converted copy.
    const int access = surface_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height);
    if (!texture) {
        if (log_) {
            log_("SdlRenderer: cannot create a " + std::to_string(image.width) + "x" +
                 std::to_string(image.height) + " texture: " + SDL_GetError());
        }
        return 0;
    }
    void* pixels = nullptr;
    int pitch = 0;
    bool opaque = false;
    if (access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        opaque = PixelRows::rgbaToArgb(image.rgba.data(), image.width, image.height, pixels, pitch);
        SDL_UnlockTexture(texture);
    } else {
        engine::PixelBytes argb(image.rgba.size());  // every byte written below
        opaque = PixelRows::rgbaToArgb(image.rgba.data(), image.width, image.height, argb.data(),
                                       image.width * 4);
        SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (options_.linearScaling) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    const engine::TextureId id = nextId_++;
    textures_[id] =
        Texture{texture, image.width, image.height, opaque, {}, SDL_BLENDMODE_BLEND, {}};
    return id;
}

void SdlRenderer::destroyTexture(engine::TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    releasePrescaled(it->second.prescaled);
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderer::beginFrame(engine::Color4B clear) {
    setDrawColor(clear);
    SDL_RenderClear(renderer_);  // ignores the clip rectangle, as a new frame should
}

void SdlRenderer::applyState(SDL_Texture* texture, engine::Color4B& held, SDL_BlendMode& heldBlend,
                             engine::Color4B color, SDL_BlendMode blend) {
    if (color.r != held.r || color.g != held.g || color.b != held.b) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    }
    if (color.a != held.a) SDL_SetTextureAlphaMod(texture, color.a);
    held = color;
    if (blend != heldBlend) {
        SDL_SetTextureBlendMode(texture, blend);
        heldBlend = blend;
    }
}

void SdlRenderer::applyTextureState(Texture& texture, engine::Color4B color, SDL_BlendMode blend) {
    applyState(texture.texture, texture.mod, texture.blend, color, blend);
}

// SDL's software renderer scales a copy that reaches past the edge of its
// output into a temporary surface (scaled unblended, without colour or alpha
// mod) and blits that with the texture's blend mode and mods; an unblended
// copy inside the output is scaled the same way. Drawing a copy scaled once
// the same way, unscaled, gives the same pixels. A blended copy wholly inside
// the output is scaled and blended in one pass when SDL scales to the nearest
// texel, with other rounding (its linear scaling goes through a temporary
// surface, scaled unblended, then blits it: the kept copy's way), and an
// unblended one cut by the clip rectangle is scaled from the cut source, so
// both are left to SDL. dst is the whole-pixel rectangle SDL would draw at,
// from drawnRect, so it holds whole numbers.
SDL_Texture* SdlRenderer::prescaledFor(Texture& texture, const SDL_Rect& source,
                                       const SDL_FRect& dst, SDL_BlendMode blend,
                                       std::optional<size_t> readyBudget) {
    if (!options_.prescaledCopies || !software_) return nullptr;
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (w == source.w && h == source.h) return nullptr;  // unscaled: SDL blits it directly
    const int outW = outputWidth();
    const int outH = outputHeight();
    const bool pastEdge = dst.x < 0 || dst.y < 0 || dst.x + dst.w > static_cast<float>(outW) ||
                          dst.y + dst.h > static_cast<float>(outH);
    if (!pastEdge) {
        // Inside the output SDL scales straight into it, cutting the scale at a clip rectangle.
        if (blend != SDL_BLENDMODE_NONE && !options_.linearScaling) return nullptr;
        if (clip_ && (dst.x < clip_->x || dst.y < clip_->y || dst.x + dst.w > clip_->x + clip_->w ||
                      dst.y + dst.h > clip_->y + clip_->h)) {
            return nullptr;
        }
    }
    if (static_cast<long long>(w) * h > static_cast<long long>(kPrescaledMaxAreas) * outW * outH) {
        return nullptr;
    }

    Prescaled& p = texture.prescaled;
    const bool same = p.width == w && p.height == h && p.source.x == source.x &&
                      p.source.y == source.y && p.source.w == source.w && p.source.h == source.h;
    // Readying does not take over a copy that the frames on screen are drawing at another size.
    if (!same && readyBudget && p.width > 0 && p.lastFrame + 1 >= frame_) return nullptr;
    if (!same) {
        releasePrescaled(p);
        p.source = source;
        p.width = w;
        p.height = h;
    }
    p.lastFrame = frame_;
    if (p.texture) return p.texture;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (readyBudget) {
        if (bytes > *readyBudget) return nullptr;  // not counted as a sighting: it was not drawn
    } else if (++p.sightings < 2) {
        // The first draw at a size may be one step of a scaling animation: scale from the second
        // on.
        return nullptr;
    }
    if (prescaledBytes_ + bytes > kPrescaledBudgetBytes) return nullptr;

    applyTextureState(texture, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    SDL_Texture* scaled = copyInto(texture.texture, &source, w, h);
    if (!scaled) return nullptr;
    p.visible = {0, 0, w, h};
    p.bytes = bytes;
    if (!texture.opaque) {
        p.visible = visiblePart(scaled, w, h);
        // A picture that is mostly clear keeps only its visible part: a blended draw of the
        // rest changes nothing, and a full-screen layer with a few things on it would
        // otherwise hold a whole output's worth of clear texels.
        if (p.visible.w > 0 && p.visible.h > 0 &&
            static_cast<size_t>(p.visible.w) * p.visible.h * 4 <= bytes * 3 / 4) {
            // (The copy is unscaled and unblended: the texels as they are.)
            if (SDL_Texture* part = copyInto(scaled, &p.visible, p.visible.w, p.visible.h)) {
                SDL_DestroyTexture(scaled);
                scaled = part;
                p.cropped = true;
                p.bytes = static_cast<size_t>(p.visible.w) * p.visible.h * 4;
            }
        }
    }
    p.texture = scaled;
    p.mod = {255, 255, 255, 255};
    p.blend = SDL_BLENDMODE_NONE;
    prescaledBytes_ += p.bytes;
    return scaled;
}

SDL_Texture* SdlRenderer::copyInto(SDL_Texture* from, const SDL_Rect* source, int w, int h) {
    SDL_Texture* out =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const SDL_Rect all{0, 0, w, h};
    const bool copied = SDL_SetRenderTarget(renderer_, out) == 0 &&
                        SDL_RenderCopy(renderer_, from, source, &all) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (!copied) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_NONE);
    return out;
}

SDL_Rect SdlRenderer::visiblePart(SDL_Texture* scaled, int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool read = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, target);
    if (!read) return {0, 0, w, h};
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = &pixels[static_cast<size_t>(y) * w];
        int x = 0;
        while (x < w && (row[x] >> 24) == 0) ++x;
        if (x == w) continue;
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

// An unblended copy with a colour mod multiplies every pixel by the tint as it
// copies, and that product is all it writes: the same copy into a texture of
// its own once gives the very pixels that a plain copy of it then draws. Made
// on the second draw with the same tint in a row, so a tint that changes
// frame by frame (a colour animation) keeps being applied while drawing.
SDL_Texture* SdlRenderer::tintedFor(Prescaled& p, engine::Color4B color) {
    if (color.a != 255 || (color.r == 255 && color.g == 255 && color.b == 255)) return nullptr;
    if (color.r != p.tint.r || color.g != p.tint.g || color.b != p.tint.b) {
        releaseTinted(p);
        p.tint = {color.r, color.g, color.b, 255};
        p.tintSightings = 1;
        return nullptr;
    }
    if (p.tinted) return p.tinted;
    if (++p.tintSightings < 2) return nullptr;
    const size_t bytes = static_cast<size_t>(p.width) * p.height * 4;
    if (prescaledBytes_ + bytes > kPrescaledBudgetBytes) return nullptr;
    applyState(p.texture, p.mod, p.blend, p.tint, SDL_BLENDMODE_NONE);
    SDL_Texture* tinted = copyInto(p.texture, nullptr, p.width, p.height);
    if (!tinted) return nullptr;
    p.tinted = tinted;
    prescaledBytes_ += bytes;
    return tinted;
}

void SdlRenderer::releaseTinted(Prescaled& p) {
    if (!p.tinted) return;
    SDL_DestroyTexture(p.tinted);
    p.tinted = nullptr;
    prescaledBytes_ -= static_cast<size_t>(p.width) * p.height * 4;
}

void SdlRenderer::releasePrescaled(Prescaled& p) {
    releaseTinted(p);
    if (p.texture) {
        SDL_DestroyTexture(p.texture);
        prescaledBytes_ -= p.bytes;
    }
    p = Prescaled{};
}

void SdlRenderer::releaseStalePrescaled() {
    // A copy kept now goes no sooner than the earliest of their limits; one made or drawn
    // later, later still: until that frame nothing is walked.
    if (frame_ < nextRelease_) return;
    nextRelease_ = frame_ + kPrescaledIdleFrames + 1;
    for (auto& [id, texture] : textures_) {
        Prescaled& p = texture.prescaled;
        if (p.width == 0) continue;
        if (p.lastFrame + kPrescaledIdleFrames < frame_)
            releasePrescaled(p);
        else
            nextRelease_ = std::min(nextRelease_, p.lastFrame + kPrescaledIdleFrames + 1);
    }
}

size_t SdlRenderer::prescaledCount() const {
    size_t n = 0;
    for (const auto& [id, texture] : textures_) n += texture.prescaled.texture != nullptr;
    return n;
}

std::optional<SdlRenderer::QuadSetup> SdlRenderer::setUp(const engine::Quad& quad) {
    if (quad.color.a == 0) return std::nullopt;
    auto it = textures_.find(quad.texture);
    if (it == textures_.end()) return std::nullopt;
    QuadSetup q{&it->second,
                {quad.source.x, quad.source.y, quad.source.w, quad.source.h},
                place(quad),
                SDL_BLENDMODE_BLEND};
    const Texture& texture = *q.texture;
    if (q.source.w <= 0 || q.source.h <= 0) q.source = {0, 0, texture.width, texture.height};
    if (q.placement.path == QuadPath::None) return std::nullopt;
    if (options_.geometryOnly) q.placement.path = QuadPath::Geometry;
    // Unblended copies are about ten times faster in the software renderer,
    // but its rotated copy then builds and rotates a mask and gets slower,
    // so rotated and mirrored quads keep blending.
    const bool opaque = options_.opaqueFastPath && texture.opaque && quad.color.a == 255 &&
                        q.placement.path != QuadPath::CopyEx;
    q.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    return q;
}

size_t SdlRenderer::prepareQuad(const engine::Quad& quad, size_t budgetBytes) {
    const std::optional<QuadSetup> q = setUp(quad);
    if (!q || q->placement.path != QuadPath::Copy) return 0;
    const std::optional<SDL_FRect> at = drawnRect(q->placement.dst);
    if (!at) return 0;
    const bool had = q->texture->prescaled.texture != nullptr;
    prescaledFor(*q->texture, q->source, *at, q->blend, budgetBytes);
    const Prescaled& p = q->texture->prescaled;
    // The work is the whole copy scaled, however little of it is kept.
    return !had && p.texture ? static_cast<size_t>(p.width) * p.height * 4 : 0;
}

void SdlRenderer::drawQuad(const engine::Quad& quad) {
    if (clipEmpty_) return;
    const std::optional<QuadSetup> q = setUp(quad);
    if (!q) return;
    Texture& texture = *q->texture;
    const SDL_Rect& source = q->source;
    const Placement& placement = q->placement;
    const SDL_BlendMode blend = q->blend;

    // The kept copy is drawn unscaled where SDL would draw the scaled one,
    // fractional positions included.
    const std::optional<SDL_FRect> at =
        placement.path == QuadPath::Copy ? drawnRect(placement.dst) : std::nullopt;
    if (at) {
        if (SDL_Texture* scaled = prescaledFor(texture, source, *at, blend)) {
            Prescaled& p = texture.prescaled;
            if (blend == SDL_BLENDMODE_NONE) {
                if (SDL_Texture* tinted = tintedFor(p, quad.color)) {
                    SDL_RenderCopyF(renderer_, tinted, nullptr, &*at);
                    return;
                }
                applyState(scaled, p.mod, p.blend, quad.color, blend);
                SDL_RenderCopyF(renderer_, scaled, nullptr, &*at);
            } else if (p.visible.w > 0 && p.visible.h > 0) {
                applyState(scaled, p.mod, p.blend, quad.color, blend);
                const SDL_FRect part{at->x + static_cast<float>(p.visible.x),
                                     at->y + static_cast<float>(p.visible.y),
                                     static_cast<float>(p.visible.w),
                                     static_cast<float>(p.visible.h)};
                const SDL_Rect held{0, 0, p.visible.w, p.visible.h};
                SDL_RenderCopyF(renderer_, scaled, p.cropped ? &held : &p.visible, &part);
            }
            return;
        }
    }
    applyTextureState(texture, quad.color, blend);

    switch (placement.path) {
        case QuadPath::Copy:
            SDL_RenderCopyF(renderer_, texture.texture, &source, &placement.dst);
            break;
        case QuadPath::CopyEx:
            SDL_RenderCopyExF(renderer_, texture.texture, &source, &placement.dst, placement.angle,
                              &placement.pivot, placement.flip);
            break;
        case QuadPath::Geometry:
            drawGeometry(texture, quad, source);
            break;
        case QuadPath::None:
            break;
    }
}

void SdlRenderer::drawGeometry(const Texture& texture, const engine::Quad& quad,
                               const SDL_Rect& source) {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const float u0 = static_cast<float>(source.x) / texture.width;
    const float v0 = static_cast<float>(source.y) / texture.height;
    const float u1 = static_cast<float>(source.x + source.w) / texture.width;
    const float v1 = static_cast<float>(source.y + source.h) / texture.height;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Geometry ignores the texture's colour and alpha mod: the tint goes on the vertices.
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {{quad.corners[i].x, quad.corners[i].y}, color, uv[i]};
    }
    if (options_.geometryOnly) {
        // SDL's software renderer turns a triangle pair that covers an
        // axis-aligned rectangle back into a copy, and gets transposed texture
        // coordinates wrong when it does; one triangle per call keeps it out.
        SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kIndices, 3);
        SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kIndices + 3, 3);
        return;
    }
    SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::setDrawColor(engine::Color4B color) {
    if (drawColor_ == color) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    drawColor_ = color;
}

void SdlRenderer::setDrawBlend(SDL_BlendMode blend) {
    if (blend == drawBlend_) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    drawBlend_ = blend;
}

void SdlRenderer::fillRect(const engine::RectI& rect, engine::Color4B color) {
    if (clipEmpty_ || color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    if (options_.fastFills && color.a < 255 && blendFillSurface(r, color)) return;
    // Blending an opaque colour gives the colour itself, so it is filled unblended.
    setDrawBlend(options_.fastFills && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    setDrawColor(color);
    SDL_RenderFillRect(renderer_, &r);
}

bool SdlRenderer::blendFillSurface(const SDL_Rect& rect, engine::Color4B color) {
    if (!surface_ || !software_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(surface_)) {
        return false;
    }
    SDL_Rect area{};
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (!SDL_IntersectRect(&rect, &bounds, &area)) return true;
    if (clip_) {
        const SDL_Rect clip{clip_->x, clip_->y, clip_->w, clip_->h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    // What is queued must reach the surface before it is read.
    SDL_RenderFlush(renderer_);
    // Each channel's result for each value it may hold, in the pixel's place.
    const unsigned a = color.a;
    const unsigned inva = 255 - a;
    std::uint32_t table[4][256];
    const unsigned channel[4] = {color.b, color.g, color.r, 255};  // ARGB8888: B in the low byte
    for (int c = 0; c < 4; ++c) {
        const unsigned add = channel[c] * a / 255;
        for (unsigned d = 0; d < 256; ++d) table[c][d] = (d * inva / 255 + add) << (8 * c);
    }
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(base + static_cast<size_t>(y) * surface_->pitch) +
            area.x;
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t v = row[x];
            row[x] = table[0][v & 0xff] | table[1][(v >> 8) & 0xff] | table[2][(v >> 16) & 0xff] |
                     table[3][v >> 24];
        }
    }
    return true;
}

void SdlRenderer::setClip(const std::optional<engine::RectI>& rect) {
    clip_ = rect;
    clipEmpty_ = rect && (rect->w <= 0 || rect->h <= 0);
    if (!rect || clipEmpty_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    ++frame_;
    // Every frame: a window draws only while something moves, so a screen that goes still as
    // its fade ends draws the few frames that release the copies of the screen it replaced,
    // and those copies would otherwise stay beside the next screen's until it moves again.
    if (prescaledBytes_ > 0) releaseStalePrescaled();
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    if (captureFrames_) readInto(capturedFrame_);
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::readInto(engine::Image& image) {
    const int w = outputWidth();
    const int h = outputHeight();
    if (image.width != w || image.height != h) image = engine::Image::uninitialized(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             w * 4) != 0) {
        std::fill(image.rgba.begin(), image.rgba.end(), 0);
        if (log_) log_(std::string("SdlRenderer: cannot read pixels: ") + SDL_GetError());
    }
}

engine::Image SdlRenderer::readPixels() {
    if (!surface_ && captureFrames_ && !capturedFrame_.empty()) return capturedFrame_;
    engine::Image image;
    readInto(image);
    return image;
}

}  // namespace platform
