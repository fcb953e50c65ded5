#pragma once
// A texture made from a decoded picture: the texture cache's files and particle files' embedded
// pictures alike.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform.h"
#include "engine/texture.h"

namespace engine::detail {

// Valid when the picture has an area; version 1, so renderers upload it once.
inline std::unique_ptr<Texture> textureOf(std::string name, Picture&& picture) {
    auto texture = std::make_unique<Texture>();
    texture->name = std::move(name);
    texture->width = picture.width > 0 ? picture.width : 0;
    texture->height = picture.height > 0 ? picture.height : 0;
    texture->valid = texture->width > 0 && texture->height > 0;
    if (texture->valid) texture->rgba = std::move(picture.rgba);
    texture->version = 1;
    return texture;
}

}  // namespace engine::detail
