// Sprites: a picture of the asset pack through the director's texture cache, anchored at its centre.
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/json.h"
#include "textured_quad.h"

namespace engine {

// Null only when init fails. A picture that cannot be had still gives a sprite, with a content
// size of zero.
std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    if (!sprite->init()) return nullptr;
    sprite->setAnchor({0.5f, 0.5f});
    sprite->setTexture(file);
    return sprite;
}

// The name is kept even without a director or a valid texture, so a dump still tells which picture
// was asked for. The content size is overwritten on each call.
void Sprite::setTexture(const std::string& file) {
    file_ = file;
    Director* director = Director::currentOrNull();
    texture_ = PictureRef(director ? director->textures().get(file) : nullptr);
    const Texture* texture = texture_.get();
    if (texture && texture->valid)
        setContentSize(Size{static_cast<float>(texture->width), static_cast<float>(texture->height)});
    else
        setContentSize(Size{0, 0});
}

void Sprite::writeDumpFields(JsonWriter& out) const {
    Node::writeDumpFields(out);
    out.field("file", std::string_view(file_));
}

// The quad spans the content size from the node's own origin; the anchor is not applied here.
void Sprite::draw(DrawList& list, const Affine& world) const {
    const Size size = contentSize();
    detail::addTexturedQuad(list, texture_.get(), world, Rect{0, 0, size.width, size.height}, opacity(), flipX());
}

}  // namespace engine
