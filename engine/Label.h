// A text in a TrueType font. The text is rendered when it changes (not every
// frame); the content size is the rendered picture's size, or the box given
// by setDimensions. Anchored at its centre; tinted by setColor.
//
//     auto score = Label::createWithTTF("3", "fonts/VogueBold.ttf", 48);
//     score->setColor({255, 255, 255});
//     score->setString("2");
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/platform/FontRasterizer.h"

namespace engine {

class Label : public Node {
public:
    Label();
    // dimensions: line width and box height (0: fit the text).
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontName,
                                    float fontSize, Size dimensions = {},
                                    TextHAlign hAlign = TextHAlign::Left,
                                    TextVAlign vAlign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDimensions(Size dimensions);
    void setAlignment(TextHAlign h, TextVAlign v);
    float fontSize() const { return fontSize_; }
    const std::string& fontName() const { return fontName_; }

protected:
    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    TexturePtr texture_;
};

}  // namespace engine
