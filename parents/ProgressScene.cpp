/*
 * Lays out a page with a column for each game, a bar for each of the last days and a reset that
 * asks before it clears. init first measures the space in fitRows; the build methods then take
 * their rows from the top down through nextRow, so the order of those calls is the layout. They
 * create the nodes with placeholder values, and fn_showValues fills them from the stored progress
 * and settings. It runs again after a switch tap or a reset, so the page shows what is stored.
 */
#include "parents/ProgressScene.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "kit/GameApplication.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
// Usable in constants because it is constexpr; the texts below are translated by Language::tr only
// when their labels are built.
constexpr auto N_ = &Language::N_;
using SettingsRows::kTitleBottom;
using SettingsRows::kTitleTop;
using SettingsRows::unit;

constexpr const char* kLegend = N_("Levels finished, last played, shown in the game picker");
constexpr const char* kMinutesTitle = N_("Minutes played on each of the last 14 days");
constexpr const char* kResetTitle = N_("Reset");
constexpr const char* kResetQuestion = N_("Clear everything that was played?");
constexpr const char* kNever = "\u2014";  // a dash: no date to translate

// Each game's sign, as the picker shows it.
constexpr const char* kSigns[ProgressScene::kGames] = {
    "selection/game1_1.png", "selection/game2_1.png", "selection/game3_1.png",
    "selection/game4_1.png", "selection/game5_1.png", "selection/game6_1.png",
    "selection/game7_1.png",
};

// Picture pixels: the rows' full heights, top to bottom, and the margins. On a
// screen shorter than all of them the rows shrink together (share_).
constexpr float kMargin = 8;
constexpr float kCloseRoom = 130;  // the close button's corner, kept clear of the columns
constexpr float kSignRow = 70, kTextRow = 32, kSwitchRow = 60, kLegendRow = 34;
constexpr float kSchoolNoteRow = 22;  // "set by your school" under the legend, when fixed
constexpr float kGap = 12, kBarsRow = 96, kMinutesRow = 26, kResetRow = 70;
// Must equal the sum of the heights the build methods pass to nextRow, here 498, or the shrunken
// rows no longer fit. The school note's row is counted even when it is not used, which then leaves
// 22 free at the bottom.
constexpr float kAllRows = kSignRow + 2 * kTextRow + kSwitchRow + kLegendRow + kSchoolNoteRow +
                           kGap + kTextRow + kBarsRow + kMinutesRow + kGap + kResetRow;
// Across: the columns and the bars at most this far apart, less where the
// panel (its share of the background's width) or the screen is narrower.
constexpr float kColumnStep = 100, kBarStep = 48, kSideRoom = 60;
constexpr float kPanelShare = 0.66f;
constexpr float kSignScale = 0.7f, kSwitchScale = 0.6f, kBarShare = 0.7f;
constexpr float kSmallText = 0.65f, kValueText = 0.8f;  // of the rows' text size
constexpr float kResetGap = 14;
// The bar row's scale: the tallest bar is the most played day, and never less than this.
constexpr int kLeastFullMinutes = 30;
constexpr float kEmptyBar = 2;  // a day without play still shows where it is
constexpr engine::Color3B kBarColour{240, 130, 40};
constexpr float kPageFade = 1.0f;

Progress& progress() {
    return GameApplication::getDelegate()->progress();
}

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

// Rounds to the nearest minute: 29 s gives 0, 30 s gives 1, 89 s gives 1 and 90 s gives 2.
int minutesOf(int seconds) {
    return (seconds + 30) / 60;
}

// One white texel block, tinted and stretched into each bar.
engine::TexturePtr barTexture() {
    engine::Image image(4, 4);
    std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{255});
    return std::make_shared<engine::Texture>("progress/bar", std::move(image));
}

}  // namespace

engine::Ptr<engine::Scene> ProgressScene::createScene() {
    return engine::Scene::createFor<ProgressScene>();
}

bool ProgressScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);
    // Needs W and H, and the background in its final place, so it follows keepTitleOnScreen.
    fitRows(bg->getBoundingBox());

    auto m = engine::Menu::create();
    m->setName("progress_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });

    buildColumns();
    buildDays();
    buildReset();
    // Last of the building steps, because it writes to the labels, switches and bars the three
    // methods above create.
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void ProgressScene::fitRows(const engine::Rect& background) {
    const float titleBottom = background.minY() + kTitleBottom * background.size.height;
    // Rows start below the title or below the close button's corner, whichever is lower, so the
    // outer columns do not run into the button.
    top_ = std::min(titleBottom, H - unit(kCloseRoom)) - unit(kMargin);
    room_ = std::min(W - unit(kSideRoom), background.size.width * kPanelShare);
    // Never above 1, so a tall screen leaves space instead of enlarging the rows. Where unit
    // leaves sizes unchanged, a top_ of 400 gives (400 - 8) / 498, about 0.79; the 8 is the margin
    // kept at the bottom.
    share_ = std::min(1.0f, (top_ - unit(kMargin)) / unit(kAllRows));
}

// The centre of the next row of height (picture pixels), which it then takes.
float ProgressScene::nextRow(float height) {
    const float h = unit(height) * share_;
    // top_ is always the upper edge of the space still free. From 500, a full-size row of 70
    // leaves 430 and returns its centre, 465.
    top_ -= h;
    return top_ + h / 2;
}

void ProgressScene::buildColumns() {
    const float step = std::min(unit(kColumnStep), room_ / kGames);
    auto columnX = [&](int i) {
        // Centres the columns on the screen: with seven games, index 3 stands at W / 2 and index 0
        // three steps to its left.
        return W / 2 + (static_cast<float>(i) - (kGames - 1) / 2.0f) * step;
    };
    // The declarators are evaluated from left to right, so their order is the order of the rows;
    // moving one moves its row.
    const float signY = nextRow(kSignRow), levelsY = nextRow(kTextRow), lastY = nextRow(kTextRow);
    const float switchY = nextRow(kSwitchRow), legendY = nextRow(kLegendRow);
    for (int i = 0; i < kGames; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = columnX(i);
        auto sign = engine::Sprite::create(kSigns[i]);
        sign->setName("game_" + n);
        sign->setScale(kSignScale * share_);
        sign->setPosition(x, signY);
        add(std::move(sign), SettingsRows::kContentZ);
        levels_[i] =
            SettingsRows::addValue(*this, "0", "levels_" + n, x, levelsY, share_ * kValueText);
        lastPlayed_[i] =
            SettingsRows::addValue(*this, kNever, "last_" + n, x, lastY, share_ * kSmallText);
        // i is captured by value because the loop goes on changing it. The handler takes the
        // game's number, counted from 1, while the arrays count from 0.
        switches_[i] =
            SettingsRows::addSwitch(*menu_, "shown_" + n, {x, switchY}, share_ * kSwitchScale,
                                    [this, i] { bn_shown_tapped(i + 1); });
    }
    engine::Label* legend = SettingsRows::addValue(*this, Language::tr(kLegend), "hidden_label",
                                                   W / 2, legendY, share_ * kSmallText);
    SceneKit::fitWidth(*legend, room_);  // a long translation drawn smaller
    // The legend's left edge as drawn, so it must be worked out after fitWidth, which may have
    // changed the scale.
    const float left = W / 2 - legend->getContentSize().width * legend->getScaleX() / 2;
    if (settings().isFixed(Key::HiddenGames)) {
        for (engine::MenuItemImage* s : switches_) SettingsRows::greyButton(*s);
        SettingsRows::greyFixedRow(*this, *menu_, "hidden", left, legendY, share_);
        // Only the space is wanted here, not the centre. When the setting is not fixed the row is
        // left out and everything below moves up.
        nextRow(kSchoolNoteRow);
    }
    nextRow(kGap);
}

void ProgressScene::buildDays() {
    const float titleY = nextRow(kTextRow);
    engine::Label* title = SettingsRows::addValue(
        *this, Language::tr(kMinutesTitle), "minutes_label", W / 2, titleY, share_ * kSmallText);
    SceneKit::fitWidth(*title, room_);
    const float barsY = nextRow(kBarsRow);
    // The tallest bar fills nine tenths of its row and is centred in it, so neighbouring rows are
    // not touched. fn_showValues uses this height and barsBottom_ to size and place the bars; only
    // their width and x are set here.
    barsHeight_ = unit(kBarsRow) * share_ * 0.9f;
    barsBottom_ = barsY - barsHeight_ / 2;
    const float numbersY = nextRow(kMinutesRow);
    const float step = std::min(unit(kBarStep), room_ / kDays);
    const engine::TexturePtr texture = barTexture();
    for (int d = 0; d < kDays; ++d) {
        const std::string n = std::to_string(d + 1);
        // Dividing by 2.0f keeps the half step: with 14 days the middle falls between indices 6
        // and 7, each half a step from W / 2.
        const float x = W / 2 + (static_cast<float>(d) - (kDays - 1) / 2.0f) * step;
        auto bar = engine::Sprite::create();
        bar->setTexture(texture);
        bar->setName("day_" + n);
        bar->setColor(kBarColour);
        // Dividing by the texture's own width makes the bar 0.7 of a step wide: at a step of 40 it
        // is 28, with 12 free before the next. The texture must therefore be set first.
        bar->setScaleX(step * kBarShare / bar->getContentSize().width);
        bar->setPositionX(x);
        bars_[d] = add(std::move(bar), SettingsRows::kContentZ);
        minutes_[d] =
            SettingsRows::addValue(*this, "0", "minutes_" + n, x, numbersY, share_ * kSmallText);
    }
    nextRow(kGap);
}

void ProgressScene::buildReset() {
    const float y = nextRow(kResetRow);
    const float scale = SettingsRows::kButtonScale * share_;
    // Created at (0, 0) and placed further down, since centring the button and its label as one
    // group needs both widths.
    resetButton_ = SettingsRows::addButton(*menu_, SettingsRows::kMinusPicture, "reset", {0, 0},
                                           scale, [this] { bn_reset_tapped(); });
    resetLabel_ =
        SettingsRows::addLabel(*this, Language::tr(kResetTitle), "reset_label", 0, y, share_);
    const engine::Size b = resetButton_->getBoundingBox().size;
    const float gap = unit(kResetGap) * share_;
    const float width = b.width + gap + resetLabel_->getContentSize().width;
    const float left = W / 2 - width / 2;
    resetButton_->setPosition(left + b.width / 2, y);
    resetLabel_->setPosition(left + b.width + gap + resetLabel_->getContentSize().width / 2, y);

    // The question in the same row: its text, then the tick and the cross.
    resetQuestion_ = SettingsRows::addLabel(*this, Language::tr(kResetQuestion), "reset_question",
                                            0, y, share_, room_ - 2 * b.width - 2 * gap);
    resetYes_ = SettingsRows::addButton(*menu_, SettingsRows::kOnPicture, "reset_yes", {0, 0},
                                        scale, [this] { bn_resetYes_tapped(); });
    resetNo_ = SettingsRows::addButton(*menu_, SettingsRows::kOffPicture, "reset_no", {0, 0}, scale,
                                       [this] { bn_resetNo_tapped(); });
    const float questionWidth =
        resetQuestion_->getContentSize().width * resetQuestion_->getScaleX();
    // The tick and the cross are taken to be as wide as the reset button. With a question 300
    // wide, buttons of 50 and a gap of 14 the group is 428 wide; from its left edge the tick's
    // centre is at 339 and the cross's at 403, so the cross ends at 428.
    const float all = questionWidth + 2 * (gap + b.width);
    float x = W / 2 - all / 2;
    resetQuestion_->setPosition(x + questionWidth / 2, y);
    x += questionWidth + gap;
    resetYes_->setPosition(x + b.width / 2, y);
    resetNo_->setPosition(x + gap + b.width * 1.5f, y);
    // Both sets now lie in the same row, so one of them has to be hidden before the page is shown.
    fn_showQuestion(false);
}

void ProgressScene::fn_showValues() {
    const Progress& p = progress();
    for (int i = 0; i < kGames; ++i) {
        const Progress::GameRecord r = p.game(i + 1);
        levels_[i]->setString(std::to_string(r.levels));
        // A last day of 0 or less counts as never played and shows the dash.
        lastPlayed_[i]->setString(r.lastDay > 0 ? Progress::dateText(r.lastDay) : kNever);
        SettingsRows::showSwitch(*switches_[i], !settings().isGameHidden(i + 1));
    }
    const std::array<int, kDays> days = p.days();
    // Starting at 30 keeps a short day from looking like a full one and the division below from
    // being by zero. If the busiest day has 10 minutes its bar is a third of the full height; if
    // it has 45, it is full and a day of 15 minutes is a third.
    int most = kLeastFullMinutes;
    for (int seconds : days) most = std::max(most, minutesOf(seconds));
    for (int d = 0; d < kDays; ++d) {
        const int minutes = minutesOf(days[d]);
        minutes_[d]->setString(std::to_string(minutes));
        const float height =
            std::max(unit(kEmptyBar) * share_,
                     barsHeight_ * static_cast<float>(minutes) / static_cast<float>(most));
        bars_[d]->setScaleY(height / bars_[d]->getContentSize().height);
        // A sprite is placed by its centre, so half the height is added to make all bars stand on
        // the same line.
        bars_[d]->setPositionY(barsBottom_ + height / 2);
    }
}

void ProgressScene::fn_showQuestion(bool asking) {
    resetButton_->setVisible(!asking);
    // Disabled as well as hidden, because the reset button and the question's buttons share one
    // row and only the set on view should answer a tap.
    resetButton_->setEnabled(!asking);
    resetLabel_->setVisible(!asking);
    for (engine::MenuItemImage* b : {resetYes_, resetNo_}) {
        b->setVisible(asking);
        b->setEnabled(asking);
    }
    resetQuestion_->setVisible(asking);
}

// --- handlers ------------------------------------------------------------------

void ProgressScene::bn_shown_tapped(int game) {
    // Each game has one bit, counted from game 1, and the XOR flips it, so one handler both hides
    // and shows. With games 1 and 3 hidden the value is 5; a tap on game 3 flips bit 4 and leaves
    // 1.
    const int bit = 1 << (game - 1);
    SettingsRows::change(Key::HiddenGames, settings().hiddenGames ^ bit);
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showValues();
}

void ProgressScene::bn_reset_tapped() {
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showQuestion(true);
}

void ProgressScene::bn_resetYes_tapped() {
    // Clears at once, this being the second, confirming tap. It must come before fn_showValues, or
    // the old figures would stay on the page.
    progress().reset();
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showQuestion(false);
    fn_showValues();
}

void ProgressScene::bn_resetNo_tapped() {
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showQuestion(false);
}

void ProgressScene::bn_close_tapped() {
    SettingsRows::backToSettings(*closeButton_, kPageFade);
}

}  // namespace gloomberry
