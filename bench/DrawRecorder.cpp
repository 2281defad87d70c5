/*
 * Records the draw calls of a frame on their way to the real renderer and replays them as bare SDL
 * calls. RecordingRenderer keeps the latest frame and reports new textures to an observer, which
 * can pass them to RawSdl::addTexture under the same id. RawSdl::convert looks up those ids and
 * turns the frame into ready SDL arguments, which replay then issues. Converted operations hold
 * plain pointers to RawSdl's textures, so they must not be used after it is destroyed. The
 * checksum at the end reduces a surface's pixels to one number for comparison.
 */
#include "bench/DrawRecorder.h"

#include <cstring>

#include "bench/BenchClock.h"

namespace bench {

// Looks in made_, which destroyTexture leaves alone, so the size of a destroyed texture can still
// be asked for. An unknown id gives 0.
size_t RecordingRenderer::bytesOf(engine::TextureId id) const {
    auto it = made_.find(id);
    return it == made_.end() ? 0 : it->second;
}

// The clock covers the target's own call and not the bookkeeping or the observer. An id of 0 means
// failure: it counts as an upload but adds no bytes. Sizes assume four bytes a pixel, so a 256 by
// 128 image adds 131072.
engine::TextureId RecordingRenderer::createTexture(const engine::Image& image) {
    const double t0 = threadSeconds();
    const engine::TextureId id = target_.createTexture(image);
    uploadSeconds_ += threadSeconds() - t0;
    ++uploads_;
    if (id) {
        const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
        bytes_[id] = bytes;
        made_[id] = bytes;
        liveBytes_ += bytes;
        if (observer_) observer_(id, image);
    }
    return id;
}

// The entry is erased along with its bytes, so a second call for the same id cannot subtract them
// twice. The target hears of every call, known id or not.
void RecordingRenderer::destroyTexture(engine::TextureId id) {
    if (auto it = bytes_.find(id); it != bytes_.end()) {
        liveBytes_ -= it->second;
        bytes_.erase(it);
    }
    target_.destroyTexture(id);
}

// The old recording is dropped here and not at the end of a frame, so it can be read until the
// next one begins. A Clear is always its first operation.
void RecordingRenderer::beginFrame(engine::Color4B clear) {
    frame_.clear();
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    op.color = clear;
    frame_.push_back(op);
    target_.beginFrame(clear);
}

void RecordingRenderer::drawQuad(const engine::Quad& quad) {
    DrawOp op;
    op.kind = DrawOp::Kind::Quad;
    op.quad = quad;
    frame_.push_back(op);
    target_.drawQuad(quad);
}

void RecordingRenderer::fillRect(const engine::RectI& rect, engine::Color4B color) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = rect;
    op.color = color;
    frame_.push_back(op);
    target_.fillRect(rect, color);
}

// Clips are recorded in sequence with the draws because each one governs what follows it. An empty
// rectangle is still a Clip here; convert deals with it.
void RecordingRenderer::setClip(const std::optional<engine::RectI>& rect) {
    DrawOp op;
    op.kind = rect ? DrawOp::Kind::Clip : DrawOp::Kind::NoClip;
    if (rect) op.rect = *rect;
    frame_.push_back(op);
    target_.setClip(rect);
}

RawSdl::~RawSdl() {
    for (auto& [id, copy] : textures_) SDL_DestroyTexture(copy.texture);
}

// If SDL cannot create the texture, no entry is made and convert skips the quads that use it.
void RawSdl::addTexture(engine::TextureId id, const engine::Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return;
    std::vector<std::uint8_t> argb(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
    bool opaque = true;
    // Looks at the alpha byte of each pixel, at offsets 3, 7, 11 and so on, and stops at the first
    // one below 255.
    for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
    textures_[id] = Copy{texture, image.width, image.height, opaque};
}

// Drops whatever would draw nothing: fills and quads that are fully transparent or under an empty
// clip, fills without area, and quads with no known texture or no placement. The result can
// therefore be shorter than the frame.
std::vector<RawOp> RawSdl::convert(const std::vector<DrawOp>& frame) const {
    using Path = platform::SdlRenderer::QuadPath;
    std::vector<RawOp> out;
    out.reserve(frame.size());
    bool clipEmpty = false;
    for (const DrawOp& d : frame) {
        RawOp op;
        op.color = {d.color.r, d.color.g, d.color.b, d.color.a};
        switch (d.kind) {
            case DrawOp::Kind::Clear:
                op.kind = RawOp::Kind::Clear;
                out.push_back(op);
                break;
            case DrawOp::Kind::Fill:
                if (clipEmpty || d.color.a == 0 || d.rect.w <= 0 || d.rect.h <= 0) break;
                op.kind = RawOp::Kind::Fill;
                op.source = {d.rect.x, d.rect.y, d.rect.w, d.rect.h};
                out.push_back(op);
                break;
            case DrawOp::Kind::Clip:
                // An empty clip becomes NoClip, and clipEmpty drops the fills and quads after it
                // until the clip changes. So an empty Clip, a Fill, a NoClip and a visible Fill
                // give three operations: NoClip, NoClip, Fill.
                clipEmpty = d.rect.w <= 0 || d.rect.h <= 0;
                op.kind = clipEmpty ? RawOp::Kind::NoClip : RawOp::Kind::Clip;
                op.source = {d.rect.x, d.rect.y, d.rect.w, d.rect.h};
                out.push_back(op);
                break;
            case DrawOp::Kind::NoClip:
                clipEmpty = false;
                op.kind = RawOp::Kind::NoClip;
                out.push_back(op);
                break;
            case DrawOp::Kind::Quad: {
                const engine::Quad& q = d.quad;
                if (clipEmpty || q.color.a == 0) break;
                auto it = textures_.find(q.texture);
                if (it == textures_.end()) break;
                const Copy& t = it->second;
                // The engine's own placement decides between copy, rotated copy and geometry, so
                // the replay takes the same path for a quad.
                const auto place = platform::SdlRenderer::placeQuad(q);
                if (place.path == Path::None) break;
                op.texture = t.texture;
                op.color = {q.color.r, q.color.g, q.color.b, q.color.a};
                op.source = {q.source.x, q.source.y, q.source.w, q.source.h};
                // A source without area stands for the whole picture.
                if (op.source.w <= 0 || op.source.h <= 0) op.source = {0, 0, t.width, t.height};
                // A picture known to be opaque, drawn whole and upright, needs no blending.
                const bool opaque = t.opaque && q.color.a == 255 && place.path != Path::CopyEx;
                op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                op.dst = place.dst;
                op.pivot = place.pivot;
                op.angle = place.angle;
                op.flip = place.flip;
                if (place.path == Path::Copy) {
                    op.kind = RawOp::Kind::Copy;
                } else if (place.path == Path::CopyEx) {
                    op.kind = RawOp::Kind::CopyEx;
                } else {
                    op.kind = RawOp::Kind::Geometry;
                    // Geometry takes texture coordinates as fractions of the picture: a source at
                    // x 32, 64 wide, in a picture 128 wide runs from 0.25 to 0.75. The corners are
                    // matched in the order top left, top right, bottom right, bottom left of the
                    // source.
                    const float u0 = static_cast<float>(op.source.x) / t.width;
                    const float v0 = static_cast<float>(op.source.y) / t.height;
                    const float u1 = static_cast<float>(op.source.x + op.source.w) / t.width;
                    const float v1 = static_cast<float>(op.source.y + op.source.h) / t.height;
                    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                    for (int i = 0; i < 4; ++i)
                        op.vertices[i] = {{q.corners[i].x, q.corners[i].y}, op.color, uv[i]};
                }
                out.push_back(op);
                break;
            }
        }
    }
    return out;
}

void RawSdl::replay(const std::vector<RawOp>& ops) {
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2 and cover the
    // quad.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* r = renderer_;
    // The engine's renderer shares this SDL_Renderer and remembers what it set
    // on it (draw colour, blend mode, clip) so as not to set it again: the
    // replay leaves all three as it found them.
    const RendererState before = saveState(r);
    // Applies to the fills; textures carry a blend mode of their own, set before each draw.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const RawOp& op : ops) {
        switch (op.kind) {
            case RawOp::Kind::Clear:
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderClear(r);
                break;
            case RawOp::Kind::Fill:
                SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(r, &op.source);
                break;
            case RawOp::Kind::Clip:
                SDL_RenderSetClipRect(r, &op.source);
                break;
            case RawOp::Kind::NoClip:
                SDL_RenderSetClipRect(r, nullptr);
                break;
            case RawOp::Kind::Copy:
            case RawOp::Kind::CopyEx:
            case RawOp::Kind::Geometry:
                // Set anew for every draw, since the same texture may come back with another tint,
                // alpha or blend mode.
                SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(op.texture, op.color.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                if (op.kind == RawOp::Kind::Copy)
                    SDL_RenderCopyF(r, op.texture, &op.source, &op.dst);
                else if (op.kind == RawOp::Kind::CopyEx)
                    SDL_RenderCopyExF(r, op.texture, &op.source, &op.dst, op.angle, &op.pivot,
                                      op.flip);
                else
                    SDL_RenderGeometry(r, op.texture, op.vertices, 4, kIndices, 6);
                break;
        }
    }
    // SDL may queue drawing commands. The flush carries them out before replay returns, so time
    // measured around the call includes them.
    SDL_RenderFlush(r);
    restoreState(r, before);
}

// Whether clipping is on is kept apart from the rectangle, because SDL reports an empty rectangle
// when clipping is off.
RawSdl::RendererState RawSdl::saveState(SDL_Renderer* r) {
    RendererState s;
    SDL_GetRenderDrawColor(r, &s.r, &s.g, &s.b, &s.a);
    SDL_GetRenderDrawBlendMode(r, &s.blend);
    s.clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &s.clip);
    return s;
}

void RawSdl::restoreState(SDL_Renderer* r, const RendererState& s) {
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
    SDL_SetRenderDrawBlendMode(r, s.blend);
    SDL_RenderSetClipRect(r, s.clipped ? &s.clip : nullptr);
}

// A null surface gives 0. Rows are found by pitch but read only up to rowBytes, so padding never
// affects the result. A row of 3 pixels at 4 bytes each is taken as one 8-byte word and four
// single bytes. Words are read in the machine's byte order, so compare sums only between machines
// that share it.
std::uint64_t surfaceChecksum(const SDL_Surface* surface) {
    if (!surface) return 0;
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
    const size_t rowBytes = static_cast<size_t>(surface->w) * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = base + static_cast<size_t>(y) * surface->pitch;
        size_t x = 0;
        for (; x + 8 <= rowBytes; x += 8) {
            std::uint64_t w;
            // Copied rather than read through a cast pointer, which would break the aliasing rules
            // and might be misaligned.
            std::memcpy(&w, row + x, 8);
            h = (h ^ w) * 0x100000001b3ull;
            // Multiplication carries changes only towards higher bits; this shift brings them back
            // down.
            h ^= h >> 29;
        }
        for (; x < rowBytes; ++x) h = (h ^ row[x]) * 0x100000001b3ull;
    }
    return h;
}

}  // namespace bench
