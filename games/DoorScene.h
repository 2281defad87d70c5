// The free-play room behind the picker's door. Seven characters stand in a
// room; a tap on one plays its voice and an animation. Wendle, rufo, zelka and
// the dragon start their animation afresh at every tap. Gorp turns between two
// poses, one animation per tap; morvo turns from his first form into a looping
// bat and back; fizzo bobs in the air, flies a loop when tapped and then bobs
// again. While gorp, morvo or fizzo is still moving, a tap on it is passed on
// to whoever else stands under the finger (the touch order: wendle, rufo,
// gorp, zelka, the dragon, morvo, fizzo; the first that takes it acts). There
// are no rounds, no score and no reward: the back button (top left) and the
// back key lead back to the picker.
//
// Node names: "background"; the characters "wendle", "rufo", "gorp" (drawn
// mirrored), "dragon", "zelka", "fizzo_floating" (bobbing, turned 60°),
// "fizzo_flying", "morvo_1" (first form), "morvo_2" (second form, looping);
// their nearly invisible touch areas "box_wendle", "box_rufo", "box_gorp",
// "box_dragon", "box_zelka", "box_fizzo", "box_morvo"; and the frame's "back".
//
//     SceneKit::fadeTo(Screens::door(), 1.0f);
#pragma once

#include <array>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "games/GameFrame.h"

namespace gloomberry {

class DoorScene : public GameFrame {
public:
    // The characters, in the order of their touch areas.
    enum class Character { Wendle, Rufo, Gorp, Dragon, Zelka, Fizzo, Morvo };
    static constexpr int kCharacters = 7;
    // The sprites: the five plain characters (their Character value), then
    // fizzo's and morvo's two sprites each.
    enum class Figure {
        Wendle,
        Rufo,
        Gorp,
        Dragon,
        Zelka,
        FizzoFloating,
        FizzoFlying,
        MorvoFirst,
        MorvoSecond
    };
    static constexpr int kFigures = 9;
    // The frame lists: every animation of the room is made from one.
    enum class Frames {
        Wendle,
        Rufo,
        GorpForward,
        GorpReverse,
        Dragon,
        Zelka,
        Fizzo,
        MorvoFirstForward,
        MorvoFirstReverse,
        MorvoSecond
    };
    static constexpr int kFrameLists = 10;

    DoorScene() : GameFrame(frameValues<DoorScene>()) {}
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    // Steps at the ends of the animations (fizzo's two also run directly).
    void fn_transform();
    void fn_fizzoFly();
    void fn_fizzoFloat();
    void fn_enableGorp();
    void fn_enableMorvo();

    // For tests and tools.
    int gorpPose() const { return gorpPose_; }
    int morvoForm() const { return morvoForm_; }
    bool isBusy(Character who) const { return busy(who) == 1; }
    engine::Sprite* figure(Figure f) const { return figures_[static_cast<size_t>(f)]; }
    engine::Sprite* hitArea(Character who) const { return hitAreas_[static_cast<size_t>(who)]; }
    const std::vector<engine::SpriteFramePtr>& frames(Frames list) const {
        return frameLists_[static_cast<size_t>(list)];
    }

protected:
    void buildContent() override;
    void buildAfterBackButton() override;
    bool onTouchDown(const engine::Touch& touch) override;

private:
    void buildFrameLists();
    void buildRoom();
    void startBobbing();
    int busy(Character who) const;
    void act(Character who);
    void playAgain(Character who);
    void turnGorp();
    void turnMorvo();
    void launchFizzo();
    engine::Sprite* figure(Character who) const { return figures_[static_cast<size_t>(who)]; }

    // Fields: the menu and back
    // button, the visible size and the touch listener are the frame's.
    int gorpPose_ = 0;
    int morvoForm_ = 0;
    int gorpBusy_ = 0;
    int fizzoBusy_ = 0;
    int morvoBusy_ = 0;
    engine::Sprite* background_ = nullptr;
    // By Figure: wendle, rufo, gorp, dragon, zelka, fizzo floating and
    // flying, morvo first and second form.
    std::array<engine::Sprite*, kFigures> figures_{};
    // By Character.
    std::array<engine::Sprite*, kCharacters> hitAreas_{};
    // By Frames.
    std::array<std::vector<engine::SpriteFramePtr>, kFrameLists> frameLists_;
};

}  // namespace gloomberry
