// The parent lock: a panel over a dim background that writes three different
// digits as words ("four, one, nine") and asks for them on a keypad. The right
// digits in the right order hide it and call the owner's right answer; a
// wrong answer shakes the panel and closes it (calm mode: it only closes);
// the close button or a tap beside the panel closes it too. The lock's nodes
// live on the owner's layer (a menu hidden while the lock is closed), and its
// pending steps run on that layer, so the owner keeps the lock as a member.
//
// Node names: "lock" (its menu, hidden while closed), "lock_dim",
// "lock_panel", "lock_close", "digit_1" … "digit_9" (tag = the digit),
// "answer_box_1" … "_3", "lock_question" (child of the panel), "answer_1" …
// "answer_3" (in the boxes).
//
//     lock_.build(*this, "MAIN MENU", [this] { fn_openPage(); });
//     lock_.fn_showLockScreen();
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
    // The lock's nodes on layer, above its other nodes, closed. category names
    // the analytics events of the answers ("parent lock check").
    void build(engine::Layer& layer, const char* category, std::function<void()> onRightAnswer);

    // Opens with three new digits (again from the start when open).
    void fn_showLockScreen();
    void bn_x_tapped(engine::Node* sender);
    void fn_checkInput();
    void fn_hideLockScreen();
    void bn_close_tapped();
    void bn_base_tapped();

    bool isOpen() const;

private:
    void buildKeypad();
    void buildLabels();
    void keepOnScreen();
    void cancelSteps();

    engine::Layer* layer_ = nullptr;
    const char* category_ = "";
    std::function<void()> onRightAnswer_;
    float W = 0;
    float H = 0;

    std::array<int, 3> askedDigits_{};
    std::array<int, 3> enteredDigits_{};
    int entryCount_ = 0;
    engine::Menu* lockMenu_ = nullptr;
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
