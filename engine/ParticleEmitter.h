// A particle effect: a node that emits small textured quads from its
// position, moves each by its own speed and accelerations, tints and sizes it
// over its life and lets it go when its life is over. ParticleEmitter::flower
// gives the flower-style look: particles leave the emitter in all directions,
// are pulled back and swept sideways, so they curl into petals, and fade out.
//
// Particles are left where they were emitted: moving the emitter moves where
// new particles start, not the ones already out, so a moving emitter draws a
// trail. Hiding the emitter stops the drawing, not the simulation; removing
// it with clean-up stops it for good. The emitter runs as a per-frame
// call-back on itself (so pausing it pauses the particles).
//
// Cost: the particles live in one array sized at creation (nothing is
// allocated while it runs); a frame steps and draws each live particle once.
//
//     auto trail = ParticleEmitter::create(ParticleEmitter::flower(100), "common/star.png");
//     trail->config().life = 3;
//     layer->add(std::move(trail), 4)->setPosition(touch);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A colour with each channel from 0 to 1 (alpha is the opacity).
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// How an emitter emits and moves its particles. Each "…Var" is the half-width
// of the uniform spread around its value (life 3, lifeVar 1: 2 to 4 s).
struct ParticleConfig {
    // Most particles alive at once; the array is sized to it.
    int totalParticles = 100;
    // Seconds of emission; negative: for as long as the emitter exists.
    float duration = -1;
    // Particles per second; 0: totalParticles / life, which keeps the
    // emitter full once the first particles age out.
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    // Direction of leaving, degrees counter-clockwise from +x.
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    // Where a particle starts, around the emitter.
    Vec2 positionVar{};
    Vec2 gravity{};
    // Along the line from the particle's starting point (positive: outward).
    float radialAccel = 0, radialAccelVar = 0;
    // Across that line (positive: counter-clockwise).
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Edge length of the square quad, in the parent's units; a negative
    // endSize keeps the start size for the whole life.
    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;
    ParticleColor startColor{}, startColorVar{0, 0, 0, 0};
    ParticleColor endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};

    // Every length (sizes, speeds, accelerations, the start spread) times k:
    // an effect tuned on one design shown at the same scale on another.
    void scaleLengths(float k);
};

class ParticleEmitter : public Node {
public:
    // An emitter that starts emitting at once; texture is an asset name (a
    // missing picture is logged and the particles run undrawn).
    static Ptr<ParticleEmitter> create(const ParticleConfig& config, const std::string& texture);
    // The flower-style effect with totalParticles particles.
    static ParticleConfig flower(int totalParticles);

    // Changes apply to particles emitted afterwards; totalParticles is fixed.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    void setTexture(const std::string& name);
    const TexturePtr& texture() const { return texture_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    // True while it emits (until its duration is over).
    bool isActive() const { return active_; }
    // Drops every particle and starts emitting again from the beginning.
    void resetSystem();

    // One step of the simulation (the per-frame call-back calls it).
    void update(float dt);

    explicit ParticleEmitter(const ParticleConfig& config);

protected:
    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    struct Particle {
        Vec2 position;  // in the parent's coordinates
        Vec2 origin;    // where it was emitted; radial and tangential refer to it
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        float size, sizeDelta;
        ParticleColor color, colorDelta;
        float timeLeft;
    };

    void emit();
    // Uniform in [-1, 1].
    float spread();

    ParticleConfig config_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    float emitCredit_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    // The jitter of each particle comes from the emitter's own generator, so
    // effects never consume the game's random draws.
    std::uint32_t rng_ = 0x2545F491u;
};

}  // namespace engine
