#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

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

void Label::render() {
    texture_.reset();
    Director* d = Director::getInstance();
    FontRasterizer* fonts = d ? d->fonts() : nullptr;
    if (!fontPath_.empty() && fonts) {
        TextRequest req{fontPath_,          fontSize_, text_,  dimensions_.width,
                        dimensions_.height, hAlign_,   vAlign_};
        if (std::optional<Image> img = fonts->render(req)) {
            if (!img->empty()) {
                texture_ = std::make_shared<Texture>("label:" + fontName_, std::move(*img));
                // Rendered again from the text if the renderer loses its textures.
                texture_->setSource([req]() -> std::optional<Image> {
                    Director* director = Director::getInstance();
                    FontRasterizer* rasterizer = director ? director->fonts() : nullptr;
                    if (!rasterizer) return std::nullopt;
                    return rasterizer->render(req);
                });
            }
        } else {
            log("Damaged asset: font \"%s\" does not open", fontName_.c_str());
            fontPath_.clear();
        }
    }
    Size size = texture_ ? texture_->size() : Size{};
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

void Label::draw(DrawContext& ctx, const Affine& world, float opacity) {
    if (texture_) ctx.drawCentred(*texture_, getContentSize(), world, opacity, getColor());
}

void Label::describeContent(JsonObject& out) const {
    out.add("text", text_);
}

}  // namespace engine
