// A text in a TrueType font. The text is rendered when it changes (not every
// frame); the content size is the rendered picture's size at the font size in
// design units, or the box given by setDimensions. Anchored at its centre;
// tinted by setColor. The picture drawn is rasterised again at the output's
// scale (the font size times the view's design-to-frame factor), so text is
// as sharp on a 4K screen as on a small one while its layout stays the same.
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
    // Output pixels per design unit the drawn picture was rasterised at (1
    // before there is a view, or when the text could only be had at the design size).
    float rasterScale() const { return texture_ ? texture_->contentScale() : 1; }
    // The picture drawn (nullptr while there is no text to draw).
    const TexturePtr& texture() const { return texture_; }

    // The largest side of a rasterised text in pixels: the output's scale
    // is lowered for a text that would be larger (GL ES 2's smallest limit is far below).
    static constexpr float kMaxRasterSide = 4096;
    // The output's pixels per design unit: the larger of the view's factors
    // (1 with no view).
    static float outputScale();

protected:
    void draw(DrawContext& ctx, const Affine& world, float opacity) override;
    void describeContent(JsonObject& out) const override;

private:
    void render();
    TextRequest requestAt(float scale) const;
    // The scale the picture is drawn at for the output's scale now.
    float rasterScaleFor(float output) const;
    // Makes the drawn picture at the output's scale, or from designPicture
    // (the text at scale 1) when the output is at the design scale or the
    // larger picture cannot be had.
    void makeTexture(std::optional<Image> designPicture);

    std::string text_;
    std::string fontName_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    TexturePtr texture_;
    // The text's picture size at the design scale: the layout.
    Size textSize_;
    // The scale the output asked for when the picture was made: the picture
    // is made again only when that changes, not when a larger one was refused.
    float wantedScale_ = 1;
};

}  // namespace engine
