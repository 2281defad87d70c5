/*
 * Turns a scene visit into renderer calls, upload work or a bare hash, depending on how the
 * context was made. Quads are placed in screen space and hashed before the modes part, so the same
 * visit gives the same fingerprint in each mode. After that, a fingerprinting context stops, a
 * readying one spends its byte budget, and a plain one draws. Clips are stacked in all three
 * modes, but reach the renderer in the plain one alone. Pushes and pops must be paired around the
 * draws they cover.
 */
#include "engine/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

DrawContext DrawContext::readying(Renderer& renderer, const Affine& designToScreen,
                                  size_t budgetBytes) {
    DrawContext ctx(renderer, designToScreen);
    ctx.readying_ = true;
    // Signed, because an oversized first piece may take the budget below zero.
    ctx.budget_ = static_cast<long long>(budgetBytes);
    return ctx;
}

DrawContext DrawContext::fingerprinting(Renderer& renderer, const Affine& designToScreen) {
    DrawContext ctx(renderer, designToScreen);
    ctx.fingerprinting_ = true;
    return ctx;
}

// Order counts: the same values mixed in another order give another hash, so a change of drawing
// order shows.
void DrawContext::mix(std::uint64_t value) {
    // FNV-1a over the value's bytes, then a final multiply-xorshift so that
    // nearby values spread.
    for (int i = 0; i < 8; ++i) {
        hash_ ^= (value >> (8 * i)) & 0xffu;
        hash_ *= 1099511628211ull;
    }
}

void DrawContext::mixFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    mix(bits);
}

void DrawContext::drawTexture(Texture& texture, const RectI& source,
                              const std::array<Vec2, 4>& localCorners, const Affine& world,
                              float opacity, Color3B color) {
    // Leaves before any mixing, so an invisible node that moves does not change the fingerprint.
    if (opacity <= 0) return;
    Quad q;
    q.source = source;
    const Affine toScreen = designToScreen_ * world;
    for (int i = 0; i < 4; ++i) q.corners[i] = toScreen.apply(localCorners[i]);
    // Opacity runs from 0 to 255: 300 is capped to 255, 127.5 rounds to 128.
    q.color = {color.r, color.g, color.b,
               static_cast<std::uint8_t>(std::lround(std::min(255.0f, opacity)))};
    // The serial stands for the picture here because asking for its renderer id may upload it,
    // which a fingerprinting pass must not do.
    mix(texture.serial());
    // Going through 32 bits unsigned first keeps a negative x or y from spilling into the other
    // half.
    mix((std::uint64_t(std::uint32_t(source.x)) << 32) | std::uint32_t(source.y));
    mix((std::uint64_t(std::uint32_t(source.w)) << 32) | std::uint32_t(source.h));
    for (const Vec2& c : q.corners) {
        mixFloat(c.x);
        mixFloat(c.y);
    }
    mix((std::uint64_t(q.color.r) << 24) | (q.color.g << 16) | (q.color.b << 8) | q.color.a);
    if (fingerprinting_) return;
    if (readying_) {
        ready(texture, q);
        return;
    }
    q.texture = texture.idFor(renderer_);
    if (!q.texture) return;
    renderer_.drawQuad(q);
    ++quads_;
}

void DrawContext::ready(Texture& texture, const Quad& quad) {
    // Work is taken while it fits what is left; the first piece of a frame is taken whatever its
    // size.
    const auto fits = [this](size_t bytes) {
        // With 6 MB left, a first picture of 8 MB is taken and leaves -2 MB; nothing more fits
        // after that.
        return !readied_ || static_cast<long long>(bytes) <= budget_;
    };
    if (!texture.isUploadedTo(renderer_)) {
        // A picture still on a decode worker is left for a later frame rather than waited for.
        if (!texture.isDecoded() || !fits(texture.byteSize())) return;
        texture.idFor(renderer_);
        budget_ -= static_cast<long long>(texture.byteSize());
        readied_ = true;
    }
    // Under a clip what the renderer keeps may depend on the clip: left to the real draw.
    if (!clips_.empty() || (readied_ && budget_ <= 0)) return;
    Quad q = quad;
    q.texture = texture.idFor(renderer_);
    if (!q.texture) return;
    // Once work was done the budget is above zero here, so the cast cannot wrap.
    const size_t room = readied_ ? static_cast<size_t>(budget_) : SIZE_MAX;
    if (const size_t spent = renderer_.prepareQuad(q, room)) {
        budget_ -= static_cast<long long>(spent);
        readied_ = true;
    }
}

void DrawContext::drawCentred(Texture& texture, Size box, const Affine& world, float opacity,
                              Color3B color) {
    drawCentred(texture, texture.size(), box, world, opacity, color);
}

void DrawContext::drawCentred(Texture& texture, Size drawn, Size box, const Affine& world,
                              float opacity, Color3B color) {
    const float w = drawn.width, h = drawn.height;
    // Negative when the picture is larger than the box, which then overhangs equally on both
    // sides: box 100, picture 120 gives x0 = -10.
    const float x0 = (box.width - w) / 2, y0 = (box.height - h) / 2;
    drawTexture(texture, {0, 0, texture.width(), texture.height()},
                {Vec2{x0, y0 + h}, Vec2{x0 + w, y0 + h}, Vec2{x0 + w, y0}, Vec2{x0, y0}}, world,
                opacity, color);
}

void DrawContext::pushClip(const Rect& worldRect) {
    const Rect s = designToScreen_.applyToRect(worldRect);
    RectI r{static_cast<int>(std::floor(s.minX())), static_cast<int>(std::floor(s.minY())),
            static_cast<int>(std::ceil(s.size.width)), static_cast<int>(std::ceil(s.size.height))};
    if (!clips_.empty()) {
        const RectI& o = clips_.back();
        const int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        // Clips that do not meet become empty, not negative: 0..100 with 120..150 gives x0 = 120,
        // x1 = 100, width 0.
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Already cut by the clips around it, so the top entry alone is the clip in force.
    clips_.push_back(r);
    mix((std::uint64_t(std::uint32_t(r.x)) << 32) | std::uint32_t(r.y));
    mix((std::uint64_t(std::uint32_t(r.w)) << 32) | std::uint32_t(r.h));
    if (!readying_ && !fingerprinting_) renderer_.setClip(r);
}

void DrawContext::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // Marks the pop, so a quad drawn after it hashes differently from one drawn before it.
    mix(0x706f70);
    if (readying_ || fingerprinting_) return;
    if (clips_.empty())
        renderer_.setClip(std::nullopt);
    else
        renderer_.setClip(clips_.back());
}

}  // namespace engine
