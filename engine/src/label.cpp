// Labels: a line of text laid out by the platform's text rasterizer into a texture of the label's own.
// The text is laid out again only when it changes.
#include "engine/label.h"

#include <utility>

#include "engine/director.h"
#include "engine/json.h"
#include "engine/texture.h"
#include "textured_quad.h"

namespace engine {

Label::~Label() = default;

std::unique_ptr<Label> Label::create(const std::string& text) {
    return createWithFont(text, kDefaultFont, kDefaultFontSize);
}

std::unique_ptr<Label> Label::createWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                                             Size dimensions, HAlign h, VAlign v) {
    auto label = std::make_unique<Label>();
    if (!label->init()) return nullptr;
    label->setAnchor({0.5f, 0.5f});
    label->text_ = text;
    label->font_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->render();
    return label;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::render() {
    ++renderCount_;
    if (!texture_) texture_ = std::make_unique<Texture>();
    Picture picture;
    Director* director = Director::currentOrNull();
    if (director && director->platform().text && !text_.empty())
        picture = director->platform().text->render(text_, director->assetPath(font_), fontSize_);
    texture_->name = text_;
    texture_->width = picture.width > 0 ? picture.width : 0;
    texture_->height = picture.height > 0 ? picture.height : 0;
    texture_->rgba = std::move(picture.rgba);
    texture_->valid = texture_->width > 0 && texture_->height > 0;
    ++texture_->version;
    // Fixed dimensions keep the box; otherwise the box fits the text.
    if (dimensions_.width > 0 && dimensions_.height > 0)
        setContentSize(dimensions_);
    else
        setContentSize(Size{static_cast<float>(texture_->width), static_cast<float>(texture_->height)});
}

void Label::writeDumpFields(JsonWriter& out) const {
    Node::writeDumpFields(out);
    out.field("text", std::string_view(text_));
}

void Label::draw(DrawList& list, const Affine& world) const {
    if (!texture_ || !texture_->valid) return;
    const Size box = contentSize();
    const auto w = static_cast<float>(texture_->width);
    const auto h = static_cast<float>(texture_->height);
    // The text's place inside the box by the alignment (the box is the text itself unless fixed).
    float x = 0, y = 0;
    if (hAlign_ == HAlign::Center) x = (box.width - w) * 0.5f;
    if (hAlign_ == HAlign::Right) x = box.width - w;
    if (vAlign_ == VAlign::Top) y = box.height - h;
    if (vAlign_ == VAlign::Center) y = (box.height - h) * 0.5f;
    detail::addTexturedQuad(list, texture_.get(), world, Rect{x, y, x + w, y + h}, opacity(), flipX());
}

}  // namespace engine
