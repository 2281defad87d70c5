#include "menus/LightningCycle.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "kit/SceneKit.h"

namespace gloomberry {

void LightningCycle::build(engine::Node& layer, const Kind& kind, float W, float H) {
    layer_ = &layer;
    // Only the address is kept, so the Kind must outlive the cycle, as the static kFirst and
    // kSecond do.
    kind_ = &kind;
    W_ = W;
    frames_ = {engine::Director::getInstance()->frameCache().sequence(kind.framePattern, 1,
                                                                      kind.frameCount),
               0.06, 1};
    auto bolt = engine::Sprite::createWithFrameName(kind.firstFrame);
    bolt->setName(kind.nodeName);
    bolt->setPosition(0, H - bolt->getContentSize().height / 2);
    sprite_ = layer.add(bolt, 1);
}

void LightningCycle::hide() {
    sprite_->setVisible(false);
    // The mask gives 0 to 3, so a pauseBase of 2 waits 2 to 5 seconds and one of 6 waits 6 to 9.
    const double pause = static_cast<double>((SceneKit::randomValue() & 3u) +
                                             static_cast<unsigned>(kind_->pauseBase));
    layer_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(pause), engine::CallFunc::create([this] { show(); })}));
}

void LightningCycle::show() {
    sprite_->setPositionX(W_ / 4 * static_cast<float>(SceneKit::randomValue() % 3 + 1));
    // Calm mode: the cycle keeps its pauses and draws, the bolt never shows.
    if (SceneKit::calm()) return hide();
    // The bolt still shows the last frame of its previous flash: each flash starts from its first.
    if (!frames_.frames.empty()) sprite_->setSpriteFrame(frames_.frames.front());
    sprite_->setVisible(true);
    sprite_->runAction(engine::Sequence::create(
        {engine::Animate::create(frames_), engine::CallFunc::create([this] { hide(); })}));
}

}  // namespace gloomberry
