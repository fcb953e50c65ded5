#pragma once
// Decoded pictures. The cache decodes each file once per process.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PictureSource;

struct Texture {
    std::string name;  // file name, or a label's text, for diagnostics
    int width = 0;
    int height = 0;
    bool valid = false;
    std::vector<std::uint8_t> rgba;  // width * height * 4, straight alpha; empty where not drawn
    std::uint64_t version = 0;       // bumps when the pixels change (labels), so renderers re-upload
    mutable void* backendHandle = nullptr;  // a renderer's upload of the pixels
};

class TextureCache {
public:
    explicit TextureCache(PictureSource& source) : source_(source) {}
    // The texture of a picture file of the asset pack. A missing or undecodable file yields an
    // invalid 0 x 0 texture and one diagnostic line, once.
    const Texture* get(const std::string& file);
    // Every texture loaded so far (renderers upload them before a scene's first frame).
    template <class F>
    void forEach(F&& f) const {
        for (auto& [name, tex] : cache_) f(*tex);
    }
    std::size_t size() const { return cache_.size(); }

private:
    PictureSource& source_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> cache_;
};

}  // namespace engine
