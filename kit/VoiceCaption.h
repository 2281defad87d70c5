// "Show the words": while a spoken question or praise plays, its words stand
// in a bubble on the screen, in the current language, and go when the voice
// ends (engine::AudioEngine follows the voice to its end). The words are the
// catalogue's entry for the line the sound file was made from: the pack's
// locale/spoken.tsv names each file's line, Language::tr gives its words.
//
// The bubble covers no control: it takes the first free place, scanning
// from the top edge down, away from every enabled button and menu item and
// every node whose name starts with one of the screen's play targets ("hat_");
// it looks again every frame, so a piece carried under it moves it. It takes
// no touches. Node names: "caption" (the bubble), "caption_text" (its label).
//
//     VoiceCaption::speak(*this, "audio/qn_4_1.mp3", kHatTargets);  // voice, and words when on
//     std::string words = VoiceCaption::wordsOf("audio/qn_4_1.mp3");
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace gloomberry {

class VoiceCaption {
public:
    static constexpr const char* kName = "caption";
    // Above every node a screen draws, beside the hear-it-again watch.
    static constexpr int kZ = 999;

    // Plays file as a voice (SceneKit::playVoice) and, with "Show the words"
    // on and words for it, puts its caption on layer (a caption already there goes).
    static void speak(engine::Layer& layer, const char* file,
                      std::span<const char* const> targets = {});
    // What file says in the current language ("" when the pack names no line for it).
    static std::string wordsOf(const std::string& file);

    // The boxes (world coordinates) of what the caption must not cover under
    // root: enabled buttons and menu items, and the nodes named after targets,
    // each where it and all its parents are visible.
    static std::vector<engine::Rect> controls(const engine::Node& root,
                                              std::span<const char* const> targets);
    // The centre for a box of size inside visible that overlaps none of
    // controls, keeping margin (design units) from them and from the edges:
    // the top band first, then lower rows; nullopt when none is free.
    static std::optional<engine::Vec2> freePlace(engine::Size size, engine::Size visible,
                                                 const std::vector<engine::Rect>& controls,
                                                 float margin);
};

}  // namespace gloomberry
