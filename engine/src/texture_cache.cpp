// The texture cache: each picture file of the asset pack is decoded once per process (per cache);
// a file that cannot be read gives an invalid 0 x 0 texture and one diagnostic line.
#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/texture.h"
#include "picture_texture.h"

namespace engine {

const Texture* TextureCache::get(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second.get();

    Director* director = Director::currentOrNull();
    const std::string path = director ? director->assetPath(file) : file;
    std::string why;
    std::optional<Picture> picture = source_.load(path, &why);
    std::unique_ptr<Texture> texture = detail::textureOf(file, picture ? std::move(*picture) : Picture{});
    if (!texture->valid) {
        if (picture && why.empty()) why = "empty picture";
        if (why.empty()) why = "not readable";
        diagnostic("cannot load picture %s: %s", file.c_str(), why.c_str());
    }
    const Texture* raw = texture.get();
    cache_.emplace(file, std::move(texture));
    return raw;
}

}  // namespace engine
