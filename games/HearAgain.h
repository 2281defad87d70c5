// The "hear it again" control of a game screen: a big speaker button in a
// corner the game's play keeps clear of (Corner) that replays the screen's question at once (any
// voice still playing is stopped first), and a quiet-spell watch that replays it by itself after 20
// s without a touch, once per quiet spell (the next touch starts a new spell). The frame adds one
// to every game that has a question.
//
// Node names: "hear" (the button), "hear_menu" (its menu), "hear_watch" (an
// empty node above everything whose touch listener only notices touches).
//
//     hear_ = HearAgain::add(*this, "audio/qn_4_1.mp3", values().menuZ,
//     HearAgain::Corner::BesideBack,
//                          *backButton());
//     hear_.stop();  // the reward: no more replays, the button disabled
#pragma once

#include <span>

#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry {

class HearAgain {
public:
    // Where the button stands: beside the back button unless a game's own
    // play reaches that corner on some screen.
    enum class Corner { BesideBack, TopRight, BottomLeft };

    static constexpr const char* kPicture = "common/bn_hear.png";
    // Seconds without a touch after which the question plays once more.
    static constexpr float kQuietSpell = 20.0f;

    // The button (in its own menu at z-order menuZ, in corner; back is the
    // back button) and the watch on layer; the first quiet spell starts now.
    // question and targets (the play's node names the words' caption keeps
    // clear of, VoiceCaption) must outlive the layer.
    static HearAgain add(engine::Layer& layer, const char* question, int menuZ, Corner corner,
                         const engine::Node& back, std::span<const char* const> targets = {});

    // The level is won or left: the spell ends and the button takes no taps.
    void stop();
    engine::MenuItemImage* button() const { return button_; }

private:
    engine::Layer* layer_ = nullptr;
    const char* question_ = nullptr;
    engine::MenuItemImage* button_ = nullptr;
};

}  // namespace gloomberry
