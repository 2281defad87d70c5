// The parent lock: a panel that spells three different digits as words and
// asks for them on a keypad. It guards what a small child should not reach
// alone: on the main menu the catalogue (asked by the showcase), the focus
// areas and through them the settings pages (asked by the info button), and
// in kiosk mode the app's end (asked by the back key or the window's close
// request); on the goodnight screen more play time. The right digits in the
// right order open the requester's page (or do what its owner does with
// them); a wrong answer shakes the panel and closes it; the close button or a
// tap beside the panel closes it too.
//
// Its nodes join the layer that builds it, in one menu: "lock" (hidden while
// closed), "lock_dim", "lock_panel", "lock_close", "digit_1" … "digit_9"
// (tag = the digit), "answer_box_1" … "_3", "lock_question" (child of the
// panel), "answer_1" … "answer_3" (in the boxes).
//
//     lock_.build(*this, {W, H}, [this] { quit(); });
//     lock_.open(ParentLock::Requester::Info);
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry {

class ParentLock {
public:
    // Its buttons call back into it: it stays where its layer built it.
    ParentLock() = default;
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;

    // Who asked for the lock, and so what its right answer opens: a page, or
    // (Quit, MoreTime) what the owner does with it.
    enum class Requester { Showcase = 1, Info = 2, Quit = 3, MoreTime = 4 };

    // Adds the lock's nodes to layer, closed. ownAnswer runs on the right
    // answer to a requester that opens no page (the app's end, more play
    // time); the answers are logged under the analytics category.
    void build(engine::Layer& layer, engine::Size visible, std::function<void()> ownAnswer,
               const char* category = "MAIN MENU");
    // Rings the bell and asks a new question for requester.
    void open(Requester requester);

    void fn_showLockScreen();
    void bn_more_tapped();
    void bn_x_tapped(engine::Node* sender);
    void fn_checkInput();
    void fn_hideLockScreen();
    void bn_close_tapped();
    void bn_base_tapped();

private:
    void buildKeypad();
    void buildLabels();
    void keepOnScreen();
    void cancelSteps();

    engine::Layer* layer_ = nullptr;  // the delayed check runs on it
    std::function<void()> ownAnswer_;
    const char* category_ = "MAIN MENU";
    float W = 0;
    float H = 0;
    Requester requester_ = Requester::Showcase;
    std::array<int, 3> askedDigits_{};
    std::array<int, 3> enteredDigits_{};
    int entryCount_ = 0;
    engine::Menu* menu_ = nullptr;
    std::array<engine::MenuItemImage*, 9> digitButtons_{};
    engine::MenuItemImage* panel_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    engine::MenuItemImage* dimBackground_ = nullptr;
    std::array<engine::MenuItemImage*, 3> answerBoxes_{};
    engine::Label* questionLabel_ = nullptr;
    std::array<engine::Label*, 3> answerLabels_{};
    std::array<std::string, 3> digitWords_;
};

}  // namespace gloomberry
