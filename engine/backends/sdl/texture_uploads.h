#pragma once
// The renderer's uploads of the engine's textures, kept apart from the drawing. Pictures of the
// texture cache are uploaded ahead within a byte budget a frame (a big one in bands of rows over
// several frames), as soon as they are decoded
// (so a new scene's pictures are on the renderer before its first frame, and no frame uploads a
// whole scene); a texture a frame draws that is not uploaded yet is uploaded when drawn, so nothing
// ever draws blank. The cache's pictures stay until the cache gives them back (forget); labels'
// pictures go after a while unused.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"

namespace engine::sdl {

class TextureUploads {
public:
    explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // Once a frame, before drawing: uploads cache pictures not on the renderer yet, up to about
    // `budgetBytes` of pixels (at least one picture when any waits), and lets unused label pictures go.
    void beginFrame(const TextureCache* cache, std::size_t budgetBytes);
    // Uploads cache pictures not on the renderer yet, up to about `budgetBytes` of pixels.
    void uploadAhead(const TextureCache& cache, std::size_t budgetBytes);
    // The renderer's texture for `texture`, uploaded now if needed; null when it has no pixels.
    SDL_Texture* textureFor(const Texture* texture);
    // The texture is going: its upload goes with it.
    void forget(const Texture& texture);
    std::size_t count() const { return uploads_.size(); }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uintptr_t id = 0;  // also stored in Texture::backendHandle: a recycled address is a new texture
        int width = 0, height = 0;
        int rowsDone = 0;  // rows of pixels on the renderer so far (big pictures go up in bands)
        std::uint64_t lastFrame = 0;
        bool pinned = false;  // a cache picture: kept until the cache gives it back
    };
    static bool current(const Texture& texture, const Upload& entry);
    bool uploaded(const Texture& texture) const;
    // The entry for `texture`, with a renderer texture of its size (rows still to upload); null when
    // the renderer cannot make one.
    Upload* prepare(const Texture& texture);
    // Uploads up to `rows` more rows of pixels.
    bool uploadRows(const Texture& texture, Upload& entry, int rows);
    void dropUnused();

    SDL_Renderer* renderer_;
    std::uint64_t frameNumber_ = 0;
    const TextureCache* cacheSeen_ = nullptr;
    std::uint64_t cacheChangesSeen_ = 0;
    bool cacheBehind_ = true;  // some cache picture may still wait for its upload
    std::unordered_map<const Texture*, Upload> uploads_;
    std::vector<std::uint8_t> converted_;  // upload scratch
};

}  // namespace engine::sdl
