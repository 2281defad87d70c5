#include "kit/VoiceCaption.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/PictureButton.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

constexpr const char* kTable = "locale/spoken.tsv";
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr const char* kFollowKey = "caption_follow";
// Shares of the visible height: the text, the bubble's padding and its margin
// from the screen's edges and from the controls (more than a moving piece
// travels in a frame).
constexpr float kTextShare = 0.05f;
constexpr float kPadShare = 0.02f;
constexpr float kMarginShare = 0.03f;
// The widest line, as a share of the visible width; a longer text wraps.
constexpr float kLineShare = 0.55f;
constexpr engine::Color3B kInk{60, 30, 90};
constexpr std::uint8_t kFill[4] = {255, 247, 228, 240};
constexpr std::uint8_t kEdge[4] = {120, 70, 170, 255};
// The bubble's corner radius and edge, in design units.
constexpr float kCorner = 18, kEdgeWidth = 4;

engine::Director& director() {
    return *engine::Director::getInstance();
}

// file -> the English line it speaks, read once from the pack.
const std::map<std::string, std::string, std::less<>>& lines() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t;
        const auto bytes = engine::FileUtils::get().readAsset(kTable);
        if (!bytes) return t;
        std::string_view rest(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        while (!rest.empty()) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const size_t tab = line.find('\t');
            if (tab != std::string_view::npos)
                t.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
        }
        return t;
    }();
    return table;
}

// Overlap of a positive area (boxes that only touch leave each other alone).
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool isTarget(const std::string& name, std::span<const char* const> targets) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const char* t) { return name.rfind(t, 0) == 0; });
}

void collect(const engine::Node& n, std::span<const char* const> targets,
             std::vector<engine::Rect>& out) {
    if (!n.isVisible() || n.getName() == VoiceCaption::kName) return;
    if (auto* menu = dynamic_cast<const engine::Menu*>(&n); menu && !menu->isEnabled()) return;
    const auto* button = dynamic_cast<const engine::PictureButton*>(&n);
    if ((button && button->isEnabled()) || isTarget(n.getName(), targets))
        out.push_back(n.getWorldBoundingBox());
    for (const auto& child : n.getChildren()) collect(*child, targets, out);
}

// A rounded box of w x h design units, filled and edged.
engine::TexturePtr bubble(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the inner rectangle whose corners are rounded by kCorner.
            const float dx = std::max({kCorner - x - 0.5f, x + 0.5f - (w - kCorner), 0.0f});
            const float dy = std::max({kCorner - y - 0.5f, y + 0.5f - (h - kCorner), 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > kCorner) continue;
            const std::uint8_t* c = d > kCorner - kEdgeWidth || x < kEdgeWidth || y < kEdgeWidth ||
                                            x >= w - kEdgeWidth || y >= h - kEdgeWidth
                                        ? kEdge
                                        : kFill;
            std::copy(c, c + 4, image.pixel(x, y));
        }
    return std::make_shared<engine::Texture>("caption:bubble", std::move(image));
}

struct Fit {
    float text;  // the text's size, as a share of the visible height
    float line;  // the widest line, as a share of the visible width
};
constexpr Fit kFits[] = {{kTextShare, kLineShare},
                         {kTextShare, kLineShare * 0.6f},
                         {kTextShare * 0.75f, kLineShare * 0.6f},
                         {kTextShare * 0.75f, kLineShare * 0.4f},
                         {kTextShare * 0.75f, kLineShare * 0.25f},
                         {kTextShare * 0.75f, kLineShare * 0.18f},
                         // one long line in the strip above a screen filled with buttons
                         {kTextShare * 0.75f, 0.9f}};

// The words at fit's sizes, not yet in their bubble.
engine::Ptr<engine::Label> captionText(const std::string& words, engine::Size visible,
                                       const Fit& fit) {
    auto label = engine::Label::createWithTTF(words, kFont, visible.height * fit.text, {},
                                              engine::TextHAlign::Center);
    if (label->getContentSize().width > visible.width * fit.line)
        label->setDimensions({visible.width * fit.line, 0});
    label->setColor(kInk);
    label->setName("caption_text");
    return label;
}

// The bubble's size around text: the text and its padding, in whole design units.
engine::Size bubbleSize(const engine::Label& text, engine::Size visible) {
    const float pad = visible.height * kPadShare;
    const engine::Size size = text.getContentSize();
    return {std::ceil(size.width + 2 * pad), std::ceil(size.height + 2 * pad)};
}

// The bubble around text, not yet placed.
engine::Ptr<engine::Sprite> inBubble(engine::Ptr<engine::Label> text, engine::Size visible) {
    const engine::Size size = bubbleSize(*text, visible);
    auto caption = engine::Sprite::create();
    caption->setTexture(bubble(static_cast<int>(size.width), static_cast<int>(size.height)));
    caption->setName(VoiceCaption::kName);
    text->setPosition(size.width / 2, size.height / 2);
    caption->addChild(std::move(text));
    return caption;
}

// The caption of words at the first size with room clear of boxes: the full
// size first; where the play leaves no room for it, narrower and smaller,
// then one long line. A screen whose buttons fill it (they stand still) may
// leave room only with half the margin. No place when none has room (then
// at the last size). Each size's words are set once, and only the chosen
// one's bubble is drawn.
struct Fitted {
    engine::Ptr<engine::Sprite> caption;
    std::optional<engine::Vec2> place;
    float margin = 0;  // the share of the margin it has there (1 or 0.5); 0: no place
};
Fitted fitted(const std::string& words, engine::Size visible,
              const std::vector<engine::Rect>& boxes) {
    std::array<engine::Ptr<engine::Label>, std::size(kFits)> texts;
    Fitted out;
    for (float margin : {1.0f, 0.5f})
        for (size_t f = 0; f < std::size(kFits); ++f) {
            if (!texts[f]) texts[f] = captionText(words, visible, kFits[f]);
            out.place = VoiceCaption::freePlace(bubbleSize(*texts[f], visible), visible, boxes,
                                                visible.height * kMarginShare * margin);
            if (out.place) {
                out.caption = inBubble(texts[f], visible);
                out.margin = margin;
                return out;
            }
        }
    out.caption = inBubble(texts.back(), visible);
    return out;
}

void put(engine::Layer& layer, Fitted caption, std::string file,
         std::span<const char* const> targets);

// Keeps the caption clear of the controls as they move, and takes it away
// once its voice is over. margin: the share of the margin it was placed with
// (0: no place had room, and it stands over the play).
void follow(engine::Layer& layer, engine::Sprite& caption, std::string file,
            std::span<const char* const> targets, float margin) {
    engine::Sprite* c = &caption;
    engine::Layer* on = &layer;
    caption.schedule(
        [c, on, file = std::move(file), targets, margin](float) mutable {
            if (director().audio().voice() != file) {
                c->removeFromParent();
                return;
            }
            // A control that comes within the margin moves the caption on
            // before the next frame's move can bring it under the bubble.
            const auto boxes = VoiceCaption::controls(*on, targets);
            const engine::Size visible = director().getVisibleSize();
            const engine::Rect box = c->getWorldBoundingBox();
            const float m = visible.height * kMarginShare * (margin > 0 ? margin : 1);
            const engine::Rect room{{box.minX() - m, box.minY() - m},
                                    {box.size.width + 2 * m, box.size.height + 2 * m}};
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const engine::Rect& b) { return overlaps(b, room); }))
                return;
            if (auto place = VoiceCaption::freePlace(box.size, visible, boxes, m)) {
                c->setPosition(*place);
                return;
            }
            // No room at this size now (hats come down where it stood): made
            // again at the first size with room. Never nearer than the margin
            // first: a control on its way would reach it. Where no size has
            // room it stays, and is not made again frame after frame.
            if (margin == 0) return;
            Fitted again = fitted(VoiceCaption::wordsOf(file), visible, boxes);
            if (!again.place) {
                margin = 0;
                return;
            }
            engine::Layer* layer = on;  // the callback goes with the old caption
            std::string spoken = file;
            const auto clearOf = targets;
            c->removeFromParent();
            put(*layer, std::move(again), std::move(spoken), clearOf);
        },
        0, kFollowKey);
}

// Shows a fitted caption where it has room, or at the top edge over the play.
void put(engine::Layer& layer, Fitted caption, std::string file,
         std::span<const char* const> targets) {
    const engine::Size visible = director().getVisibleSize();
    caption.caption->setPosition(caption.place.value_or(engine::Vec2{
        visible.width / 2, visible.height - caption.caption->getContentSize().height / 2}));
    engine::Sprite* shown = layer.add(std::move(caption.caption), VoiceCaption::kZ);
    follow(layer, *shown, std::move(file), targets, caption.margin);
}

}  // namespace

std::string VoiceCaption::wordsOf(const std::string& file) {
    const auto& table = lines();
    const auto it = table.find(file);
    return it == table.end() ? std::string() : Language::tr(it->second);
}

std::vector<engine::Rect> VoiceCaption::controls(const engine::Node& root,
                                                 std::span<const char* const> targets) {
    std::vector<engine::Rect> out;
    collect(root, targets, out);
    return out;
}

std::optional<engine::Vec2> VoiceCaption::freePlace(engine::Size size, engine::Size visible,
                                                    const std::vector<engine::Rect>& controls,
                                                    float margin) {
    const float halfW = size.width / 2 + margin, halfH = size.height / 2 + margin;
    if (2 * halfW > visible.width || 2 * halfH > visible.height) return std::nullopt;
    // Rows from the top edge down; in each row the centre first, then
    // outwards by a tenth of the width each side, then flush with either edge,
    // then flush with a control's side. Beside the rows a half height apart,
    // the rows flush with a control's top or bottom: a gap just tall enough
    // (between the top corner's buttons and hats come down) is found too.
    const float stepY = size.height / 2, stepX = visible.width / 10;
    std::vector<float> xs = {visible.width / 2};
    for (float d = stepX; visible.width / 2 + d <= visible.width - halfW; d += stepX) {
        xs.push_back(visible.width / 2 + d);
        xs.push_back(visible.width / 2 - d);
    }
    xs.push_back(visible.width - halfW);
    xs.push_back(halfW);
    std::vector<float> ys;
    for (float y = visible.height - halfH; y >= halfH; y -= stepY) ys.push_back(y);
    constexpr float kClear = 0.01f;  // so that rounding never leaves the edges touching
    for (const engine::Rect& b : controls) {
        xs.push_back(b.minX() - halfW - kClear);
        xs.push_back(b.maxX() + halfW + kClear);
        ys.push_back(b.minY() - halfH - kClear);
        ys.push_back(b.maxY() + halfH + kClear);
    }
    std::erase_if(xs, [&](float x) { return x < halfW || x > visible.width - halfW; });
    std::erase_if(ys, [&](float y) { return y < halfH || y > visible.height - halfH; });
    std::sort(ys.begin(), ys.end(), std::greater<>());
    for (float y : ys) {
        for (float x : xs) {
            const engine::Rect room{{x - halfW, y - halfH}, {2 * halfW, 2 * halfH}};
            if (std::none_of(controls.begin(), controls.end(),
                             [&](const engine::Rect& b) { return overlaps(b, room); }))
                return engine::Vec2{x, y};
        }
    }
    return std::nullopt;
}

void VoiceCaption::speak(engine::Layer& layer, const char* file,
                         std::span<const char* const> targets) {
    if (engine::Node* old = layer.getChildByName(kName)) old->removeFromParent();
    SceneKit::playVoice(file);
    if (!director().settings().showWords || !director().audio().isVoicePlaying()) return;
    const std::string words = wordsOf(file);
    if (words.empty()) return;

    put(layer, fitted(words, director().getVisibleSize(), controls(layer, targets)), file, targets);
}

}  // namespace gloomberry
