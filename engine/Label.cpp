#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontName,
                                float fontSize, Size dimensions, TextHAlign hAlign,
                                TextVAlign vAlign) {
    auto l = std::make_shared<Label>();
    l->fontName_ = fontName;
    FileUtils::Lookup file = FileUtils::get().findAsset(fontName);
    l->fontPath_ = std::move(file.path);
    // A folder or a FIFO in the font's place is said once per file; a missing
    // font once per label set in it.
    Director* d = Director::getInstance();
    if (!file.problem.empty() && d)
        d->textureCache().reports().unreadable("font", fontName, file.problem);
    else if (l->fontPath_.empty())
        logMissingAsset("font", fontName);
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    l->text_ = text;
    l->render();
    return l;
}

void Label::setString(const std::string& text) {
    // Equal text is normally skipped, but is tried again when a font path exists and no picture
    // does, as after a render without a rasterizer.
    if (text == text_ && (texture_ || fontPath_.empty())) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    render();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    render();
}

float Label::outputScale() {
    Director* d = Director::getInstance();
    if (!d || !d->hasView()) return 1;
    return std::max(d->view().scaleX(), d->view().scaleY());
}

TextRequest Label::requestAt(float scale) const {
    return TextRequest{fontPath_,
                       fontSize_ * scale,
                       text_,
                       dimensions_.width * scale,
                       dimensions_.height * scale,
                       hAlign_,
                       vAlign_};
}

float Label::rasterScaleFor(float output) const {
    const float largest = std::max(textSize_.width, textSize_.height);
    float scale = output;
    // A little below the limit: the rasterizer rounds the font size to whole pixels.
    if (largest > 0) scale = std::min(scale, kMaxRasterSide * 0.98f / largest);
    // Within a hundredth of the design size, or too small to rasterise, the design picture serves.
    if (std::abs(scale - 1) < 0.01f || fontSize_ * scale < 1) return 1;
    return scale;
}

void Label::makeTexture(std::optional<Image> designPicture) {
    Director* d = Director::getInstance();
    FontRasterizer* fonts = d ? d->fonts() : nullptr;
    if (!fonts || fontPath_.empty()) return;
    float scale = rasterScaleFor(outputScale());
    wantedScale_ = scale;
    std::optional<Image> picture;
    if (scale != 1) {
        picture = fonts->render(requestAt(scale));
        // Wrapped at the larger size into another number of lines, the picture
        // would be squeezed into the layout's box, and one over the limit
        // would not upload: the design picture is drawn then.
        if (picture && (std::abs(static_cast<float>(picture->height) / scale - textSize_.height) >
                            fontSize_ / 2 ||
                        std::max(picture->width, picture->height) > kMaxRasterSide))
            picture.reset();
    }
    if (!picture || picture->empty()) {
        scale = 1;
        picture = designPicture ? std::move(designPicture) : fonts->render(requestAt(1));
    }
    if (!picture || picture->empty()) {
        texture_.reset();
        return;
    }
    texture_ = std::make_shared<Texture>("label:" + fontName_, std::move(*picture));
    texture_->setContentScale(scale);
    // Rendered again from the text if the renderer loses its textures.
    texture_->setSource([req = requestAt(scale)]() -> std::optional<Image> {
        Director* director = Director::getInstance();
        FontRasterizer* rasterizer = director ? director->fonts() : nullptr;
        if (!rasterizer) return std::nullopt;
        return rasterizer->render(req);
    });
}

void Label::render() {
    texture_.reset();
    textSize_ = {};
    wantedScale_ = 1;
    Director* d = Director::getInstance();
    FontRasterizer* fonts = d ? d->fonts() : nullptr;
    if (!fontPath_.empty() && fonts) {
        if (std::optional<Image> img = fonts->render(requestAt(1))) {
            if (!img->empty()) {
                textSize_ = {static_cast<float>(img->width), static_cast<float>(img->height)};
                makeTexture(std::move(img));
            }
        } else {
            log("Damaged asset: font \"%s\" does not open", fontName_.c_str());
            fontPath_.clear();
        }
    }
    Size size = textSize_;
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

void Label::draw(DrawContext& ctx, const Affine& world, float opacity) {
    if (!texture_) return;
    // The output changed scale (a resized window, full screen): the text is
    // rasterised again for it; its layout stays.
    if (rasterScaleFor(outputScale()) != wantedScale_) makeTexture(std::nullopt);
    // At its own size (its pixels over the raster scale, within a pixel of the layout's text
    // size), so that each of its pixels lands on one of the output's: a filtered picture
    // drawn a pixel or two smaller or larger would be soft.
    if (texture_) ctx.drawCentred(*texture_, getContentSize(), world, opacity, getColor());
}

void Label::describeContent(JsonObject& out) const {
    out.add("text", text_);
}

}  // namespace engine
