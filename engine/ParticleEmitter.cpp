/*
 * Simulates particles and draws them as quads that share one texture. A per-frame call-back set up
 * in create() drives update(), which first turns elapsed time into new particles through emit(),
 * then ages and moves the whole of particles_, new ones included. emit() rolls a particle's jitter
 * once and stores its size and colour changes per second, so later steps only add. draw() reads
 * the same array and changes nothing.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/Json.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
constexpr const char* kStepKey = "particles";

// Clamps first because jitter can push a channel outside 0..1: unclamped, 1.2 would become 306 and
// wrap to 50 in a byte.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

ParticleColor plus(ParticleColor c, ParticleColor d, float s) {
    return {c.r + d.r * s, c.g + d.g * s, c.b + d.b * s, c.a + d.a * s};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : config_(config) {
    // A negative count would turn into a huge size_t in reserve().
    config_.totalParticles = std::max(0, config_.totalParticles);
    particles_.reserve(static_cast<size_t>(config_.totalParticles));
}

Ptr<ParticleEmitter> ParticleEmitter::create(const ParticleConfig& config,
                                             const std::string& texture) {
    auto emitter = std::make_shared<ParticleEmitter>(config);
    emitter->setTexture(texture);
    ParticleEmitter* raw = emitter.get();
    // The node stores this call-back, so it captures a plain pointer: a Ptr would make the emitter
    // own itself and never be freed.
    emitter->schedule([raw](float dt) { raw->update(dt); }, 0, kStepKey);
    return emitter;
}

// Out in every direction at a fair speed, pulled back harder than they fly
// and pushed sideways a little: each particle swings out and curls round,
// and together they open like petals around the emitter.
ParticleConfig ParticleEmitter::flower(int totalParticles) {
    ParticleConfig c;
    c.totalParticles = totalParticles;
    c.life = 4;
    c.lifeVar = 1;
    c.angle = 90;
    // Around angle 90 this spans -90 to 270 degrees, the whole circle.
    c.angleVar = 180;
    c.speed = 80;
    c.speedVar = 10;
    c.radialAccel = -60;
    c.tangentialAccel = 15;
    c.startSize = 30;
    c.startSizeVar = 10;
    c.startColor = {0.75f, 0.75f, 0.75f, 1};
    c.startColorVar = {0.25f, 0.25f, 0.25f, 0};
    c.endColor = {1, 1, 1, 0};
    return c;
}

void ParticleEmitter::setTexture(const std::string& name) {
    Director* d = Director::getInstance();
    texture_ = d ? d->textureCache().get(name) : nullptr;
}

// The call-back keeps running after the duration is over, so setting active_ is enough to emit
// again. rng_ is left alone: the jitter carries on instead of repeating.
void ParticleEmitter::resetSystem() {
    particles_.clear();
    emitCredit_ = 0;
    elapsed_ = 0;
    active_ = true;
}

// The state must not be 0, since xorshift would then stay at 0; from a nonzero seed it never gets
// there.
float ParticleEmitter::spread() {
    // xorshift32: cheap and plenty for visual jitter.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_) / 2147483647.5f - 1.0f;
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0) return;
    if (active_) {
        const float life = std::max(config_.life, 1e-3f);
        const float rate = config_.emissionRate > 0
                               ? config_.emissionRate
                               : static_cast<float>(config_.totalParticles) / life;
        // Fractions carry over between frames: flower(100) earns 100 / 4 = 25 particles a second,
        // about 0.42 a frame at 60 frames a second, so the third frame reaches 1.25, emits one and
        // keeps 0.25.
        emitCredit_ += rate * dt;
        while (emitCredit_ >= 1 && particleCount() < config_.totalParticles) {
            emit();
            emitCredit_ -= 1;
        }
        // A full emitter does not save up a burst for later.
        emitCredit_ = std::min(emitCredit_, 1.0f);
        elapsed_ += dt;
        // Tested after emitting, so even a duration of 0 lets out what the first step earns.
        // Particles already out live on.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // Order does not matter for drawing: fill the gap from the end.
            p = particles_.back();
            particles_.pop_back();
            // i stays put: the particle moved into the gap has not had its step yet.
            continue;
        }
        const Vec2 offset = p.position - p.origin;
        const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // A particle still at its origin has no direction; the zero vector avoids a division by 0
        // and leaves gravity alone to act.
        const Vec2 radial = length > 0 ? offset / length : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        // Gravity is read from config_ at each step, not copied by emit(), so changing it also
        // bends particles in flight.
        const Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.color = plus(p.color, p.colorDelta, dt);
        ++i;
    }
}

// Times, angles and counts stay, so paths keep their shape and pace. It scales in place: two calls
// with 2 give four times the lengths.
void ParticleConfig::scaleLengths(float k) {
    for (float* length : {&speed, &speedVar, &radialAccel, &radialAccelVar, &tangentialAccel,
                          &tangentialAccelVar, &startSize, &startSizeVar, &endSizeVar,
                          &positionVar.x, &positionVar.y, &gravity.x, &gravity.y})
        *length *= k;
    if (endSize >= 0) endSize *= k;  // negative: the start size kept
}

void ParticleEmitter::emit() {
    const ParticleConfig& c = config_;
    Particle p{};
    // The floor keeps the divisions by timeLeft below finite when lifeVar reaches life.
    p.timeLeft = std::max(1e-3f, c.life + c.lifeVar * spread());
    p.origin = getPosition();
    p.position = p.origin + Vec2{c.positionVar.x * spread(), c.positionVar.y * spread()};
    const float angle = (c.angle + c.angleVar * spread()) * kDegrees;
    const float speed = c.speed + c.speedVar * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    const float endSize =
        c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * spread());
    // Per second, to arrive at endSize as life ends: 30 to 10 over 4 s gives -5.
    p.sizeDelta = (endSize - p.size) / p.timeLeft;
    const ParticleColor start = {c.startColor.r + c.startColorVar.r * spread(),
                                 c.startColor.g + c.startColorVar.g * spread(),
                                 c.startColor.b + c.startColorVar.b * spread(),
                                 c.startColor.a + c.startColorVar.a * spread()};
    const ParticleColor end = {
        c.endColor.r + c.endColorVar.r * spread(), c.endColor.g + c.endColorVar.g * spread(),
        c.endColor.b + c.endColorVar.b * spread(), c.endColor.a + c.endColorVar.a * spread()};
    p.color = start;
    const float inv = 1.0f / p.timeLeft;
    p.colorDelta = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};
    particles_.push_back(p);
}

// The node's own scale and rotation are undone here and do not affect the particles; its opacity
// multiplies each particle's alpha.
void ParticleEmitter::draw(DrawContext& ctx, const Affine& world, float opacity) {
    if (!texture_ || particles_.empty()) return;
    // Particles are kept in the parent's coordinates (they stay where they
    // were emitted), so they are drawn with the parent's transform.
    const Affine parentToWorld = world * nodeToParentTransform().inverse();
    const RectI source{0, 0, texture_->width(), texture_->height()};
    for (const Particle& p : particles_) {
        const float h = p.size / 2;
        const Vec2 c = p.position;
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        ctx.drawTexture(*texture_, source,
                        {Vec2{c.x - h, c.y + h}, Vec2{c.x + h, c.y + h}, Vec2{c.x + h, c.y - h},
                         Vec2{c.x - h, c.y - h}},
                        parentToWorld, alpha,
                        {channel(p.color.r), channel(p.color.g), channel(p.color.b)});
    }
}

void ParticleEmitter::describeContent(JsonObject& out) const {
    if (texture_)
        out.add("texture", texture_->name());
    else
        out.addNull("texture");
    out.add("particles", particleCount());
    out.add("emitting", active_);
}

}  // namespace engine
