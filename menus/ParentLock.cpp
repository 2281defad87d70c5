#include "menus/ParentLock.h"

#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "kit/Analytics.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"

namespace gloomberry {
namespace {

// The lock's analytics belong to the menu it stands on.
constexpr const char* kBellPattern = "audio/sfx_bells%d.mp3";

constexpr int kLockZ = 12;
constexpr const char* kDimPicture = "0_childLock/base/bg_black.png";
constexpr float kDimScale = 2.0f;
constexpr const char* kPanelPicture = "0_childLock/base/base_blue.png";
constexpr const char* kCloseNormal = "0_childLock/bn_close/bn_close_0.png";
constexpr const char* kClosePressed = "0_childLock/bn_close/bn_close_1.png";
constexpr const char* kDigitNormal = "0_childLock/bn_blue/bn_blue_%d_0.png";
constexpr const char* kDigitPressed = "0_childLock/bn_blue/bn_blue_%d_1.png";
constexpr const char* kAnswerBoxPicture = "0_childLock/bn_blue/bn_blue_0.png";

// Keypad grid in digit-button sizes from the screen centre: columns at
// −1.3, 0, +1.3 widths; rows at −0.2 and −1.5 heights, the third 1.3 heights
// below the second.
constexpr float kColumns[] = {-1.3f, 0.0f, 1.3f};
constexpr float kRows[] = {-0.2f, -1.5f, -1.5f - 1.3f};
constexpr float kAnswerRow = 0.9f;

constexpr const char* kLockFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kLockTextColour{102, 102, 102};
constexpr float kQuestionSize = 55, kAnswerSize = 80;  // at a visible width of 1920
constexpr float kReferenceWidth = 1920;
constexpr float kQuestionHeight = 0.74f;  // of the panel
// The widest the question may be, of the panel: inside its white card with a
// margin, whatever the language's words (a longer one is drawn smaller).
constexpr float kQuestionWidth = 0.76f;
constexpr const char* kQuestionStart = Language::N_("ONE, TWO, THREE");
constexpr const char* kWordSeparator = ", ";

// The digits as the lock writes them, in the game's language.
constexpr const char* kDigitWords[] = {
    Language::N_("one"),   Language::N_("two"),   Language::N_("three"),
    Language::N_("four"),  Language::N_("five"),  Language::N_("six"),
    Language::N_("seven"), Language::N_("eight"), Language::N_("nine")};

constexpr double kCheckDelay = 0.2;
constexpr int kCheckTag = 1;             // the delayed check, run on the layer
constexpr float kShakeFraction = 0.05f;  // of the panel's width
constexpr double kShakeStepSeconds = 0.05;

// By the lock requester: 1 the showcase, 2 the info button, 3 kiosk mode's
// quit (no page: the app ends).
struct RightAnswer {
    const char* label;
    engine::Ptr<engine::Scene> (*open)();
};
constexpr RightAnswer kRightAnswers[] = {
    {"correct input for MORE", &Screens::catalogue},
    {"correct input for INFO", &Screens::focusAreas},
    {"correct input for QUIT", nullptr},
    {"correct input for MORE TIME", nullptr},
};
constexpr float kParentsFadeSeconds = 1.0f;
constexpr const char* kParentsMusic = "audio/bg_instru_4.mp3";

void ringBell() {
    SceneKit::playEffect(SceneKit::nameOf(kBellPattern, SceneKit::drawMasked(2)).c_str());
}

}  // namespace

// The lock's nodes in the order they join the menu: later ones are drawn
// above and hit first, so the panel shields the dim background beneath it.
void ParentLock::build(engine::Layer& layer, engine::Size visible, std::function<void()> ownAnswer,
                       const char* category) {
    layer_ = &layer;
    ownAnswer_ = std::move(ownAnswer);
    category_ = category;
    W = visible.width;
    H = visible.height;
    auto menu = engine::Menu::create();
    menu->setName("lock");
    menu->setPosition(0, 0);
    menu->setVisible(false);
    menu_ = layer.add(menu, kLockZ);

    auto dim = engine::MenuItemImage::create(kDimPicture, kDimPicture,
                                             [this](engine::Node*) { bn_close_tapped(); });
    dim->setName("lock_dim");
    dim->setPosition(W / 2, H / 2);
    dim->setScale(kDimScale);
    dimBackground_ = menu_->addItem(dim);

    auto panel = engine::MenuItemImage::create(kPanelPicture, kPanelPicture,
                                               [this](engine::Node*) { bn_base_tapped(); });
    panel->setName("lock_panel");
    panel->setKeyTarget(false);  // it only holds the keys: the ring goes over them
    panel->setPosition(W / 2, H / 2);
    panel_ = menu_->addItem(panel);
    const engine::Size p = panel_->getContentSize();

    auto close = engine::MenuItemImage::create(kCloseNormal, kClosePressed,
                                               [this](engine::Node*) { bn_close_tapped(); });
    close->setName("lock_close");
    const engine::Size c = close->getContentSize();
    close->setPosition(W / 2 + p.width / 2 - 0.12f * c.width,
                       H / 2 + p.height / 2 - c.height / 7.5f);
    closeButton_ = menu_->addItem(close);

    buildKeypad();
    buildLabels();
    keepOnScreen();
}

// On a short screen the keypad (with the panel behind it) moves up or down
// until it is wholly on screen, and the close button into the screen's corner.
void ParentLock::keepOnScreen() {
    std::vector<engine::Node*> keypad(digitButtons_.begin(), digitButtons_.end());
    keypad.insert(keypad.end(), answerBoxes_.begin(), answerBoxes_.end());
    SceneKit::keepGroupOnScreen(keypad, {W, H}, {panel_, closeButton_});
    SceneKit::keepOnScreen({closeButton_}, {W, H});
}

void ParentLock::buildKeypad() {
    for (int digit = 1; digit <= 9; ++digit) {
        auto button = engine::MenuItemImage::create(
            SceneKit::nameOf(kDigitNormal, digit), SceneKit::nameOf(kDigitPressed, digit),
            [this](engine::Node* sender) { bn_x_tapped(sender); });
        button->setName(SceneKit::nameOf("digit_%d", digit));
        button->setTag(digit);
        digitButtons_[digit - 1] = menu_->addItem(button);
    }
    const engine::Size b = digitButtons_[0]->getContentSize();
    for (int i = 0; i < 9; ++i)
        digitButtons_[i]->setPosition(W / 2 + kColumns[i % 3] * b.width,
                                      H / 2 + kRows[i / 3] * b.height);

    for (int k = 0; k < 3; ++k) {
        auto box = engine::MenuItemImage::create(kAnswerBoxPicture, kAnswerBoxPicture, nullptr);
        box->setName(SceneKit::nameOf("answer_box_%d", k + 1));
        box->setPosition(W / 2 + kColumns[k] * b.width, H / 2 + kAnswerRow * b.height);
        box->setEnabled(false);
        answerBoxes_[k] = menu_->addItem(box);
    }
}

void ParentLock::buildLabels() {
    const float scale = W / kReferenceWidth;
    auto question =
        engine::Label::createWithTTF(Language::tr(kQuestionStart), kLockFont, kQuestionSize * scale,
                                     {}, engine::TextHAlign::Center);
    question->setName("lock_question");
    question->setColor(kLockTextColour);
    const engine::Size p = panel_->getContentSize();
    question->setPosition(p.width / 2, kQuestionHeight * p.height);
    SceneKit::fitWidth(*question, kQuestionWidth * p.width);
    questionLabel_ = panel_->add(question);

    for (int k = 0; k < 3; ++k) {
        const engine::Size box = answerBoxes_[k]->getContentSize();
        auto answer = engine::Label::createWithTTF("0", kLockFont, kAnswerSize * scale,
                                                   {box.width, 0}, engine::TextHAlign::Center);
        answer->setName(SceneKit::nameOf("answer_%d", k + 1));
        answer->setColor(kLockTextColour);
        answer->setPosition(box.width / 2, box.height / 2);
        answerLabels_[k] = answerBoxes_[k]->add(answer);
    }
}

void ParentLock::open(Requester requester) {
    ringBell();
    requester_ = requester;
    if (requester == Requester::Info)
        bn_more_tapped();
    else
        fn_showLockScreen();
}

void ParentLock::bn_more_tapped() {
    ringBell();
    fn_showLockScreen();
}

void ParentLock::fn_showLockScreen() {
    cancelSteps();
    menu_->setVisible(true);
    entryCount_ = 0;
    for (int i = 0; i < 3; ++i) {
        int digit = 0;
        do digit = SceneKit::drawModulo(9);
        while ((i > 0 && digit == askedDigits_[0]) || (i > 1 && digit == askedDigits_[1]));
        askedDigits_[i] = digit;
        digitWords_[i] = Language::tr(kDigitWords[digit - 1]);
    }
    for (engine::Label* answer : answerLabels_) answer->setString("");
    questionLabel_->setString(digitWords_[0] + kWordSeparator + digitWords_[1] + kWordSeparator +
                              digitWords_[2]);
    SceneKit::fitWidth(*questionLabel_, kQuestionWidth * panel_->getContentSize().width);
}

void ParentLock::bn_x_tapped(engine::Node* sender) {
    ++entryCount_;
    if (entryCount_ > 3) return;
    const int digit = sender->getTag();
    enteredDigits_[entryCount_ - 1] = digit;
    answerLabels_[entryCount_ - 1]->setString(SceneKit::nameOf("%d", digit));
    if (entryCount_ == 3) {
        auto check =
            engine::Sequence::create({engine::DelayTime::create(kCheckDelay),
                                      engine::CallFunc::create([this] { fn_checkInput(); })});
        check->setTag(kCheckTag);
        layer_->runAction(std::move(check));
    }
}

void ParentLock::fn_checkInput() {
    if (enteredDigits_ == askedDigits_) {
        fn_hideLockScreen();
        const RightAnswer& right = kRightAnswers[static_cast<int>(requester_) - 1];
        Analytics::logEvent(category_, "parent lock check", right.label, 0);
        if (!right.open) {
            if (ownAnswer_) ownAnswer_();
            return;
        }
        SceneKit::fadeTo(right.open(), kParentsFadeSeconds);
        SceneKit::restartMusic(kParentsMusic);
        return;
    }
    Analytics::logEvent(category_, "parent lock check", "INCORRECT INPUT", 0);
    // Right, back, left, back: the menu ends where it started. Calm mode
    // keeps the pause and leaves out the moves.
    const float d = SceneKit::calm() ? 0 : kShakeFraction * panel_->getBoundingBox().size.width;
    menu_->runAction(
        engine::Sequence::create({engine::MoveBy::create(kShakeStepSeconds, {d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {-d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {-d, 0}),
                                  engine::MoveBy::create(kShakeStepSeconds, {d, 0}),
                                  engine::CallFunc::create([this] { fn_hideLockScreen(); })}));
}

void ParentLock::fn_hideLockScreen() {
    menu_->setVisible(false);
}

void ParentLock::bn_close_tapped() {
    Analytics::logEvent(category_, "PARENT LOCK CLOSE tapped", "", 0);
    cancelSteps();
    fn_hideLockScreen();
}

// A closed lock keeps no pending step: a check still waiting would open a page
// (or shake) after the parent closed it, and a shake would close the next question.
void ParentLock::cancelSteps() {
    layer_->stopActionByTag(kCheckTag);
    menu_->stopAllActions();
    menu_->setPosition(0, 0);
}

// Taps on the panel stop here so that they do not close the lock.
void ParentLock::bn_base_tapped() {}

}  // namespace gloomberry
