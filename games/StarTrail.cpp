#include "games/StarTrail.h"

#include "engine/Director.h"

namespace gloomberry {

void StarTrail::start(engine::Layer& layer, engine::Vec2 at, int particles, int z) {
    stop();
    engine::ParticleConfig config = engine::ParticleEmitter::flower(particles);
    config.tangentialAccel = kTangentialAccel;
    config.life = kLife;
    // The stars are sized for the full design: at the half-size one, where
    // every picture is drawn at half its pixels, the swirl is halved too.
    config.scaleLengths(1 / engine::Director::getInstance()->getContentScaleFactor());
    auto emitter = engine::ParticleEmitter::create(config, kTexture);
    emitter->setName("star_trail");
    emitter->setPosition(at);
    emitter->setVisible(false);
    emitter_ = layer.add(std::move(emitter), z);
}

void StarTrail::follow(engine::Vec2 at) {
    if (!emitter_) return;
    emitter_->setPosition(at);
    emitter_->setVisible(true);
}

void StarTrail::stop() {
    if (!emitter_) return;
    emitter_->removeFromParent(true);
    emitter_ = nullptr;
}

}  // namespace gloomberry
