#pragma once
// The renderer's uploads of the engine's textures, kept apart from the drawing. Pictures of the
// texture cache are uploaded ahead within a byte budget a frame (a big one in bands of rows over
// several frames), as soon as they are decoded
// (so a new scene's pictures are on the renderer before its first frame, and no frame uploads a
// whole scene); a texture a frame draws that is not uploaded yet is uploaded when drawn, so nothing
// ever draws blank. The cache's pictures stay until the cache gives them back (forget); labels'
// pictures go after a while unused. Once a cache picture is wholly uploaded the cache's copy of its
// pixels goes back (the renderer's is the one copy); should the renderer lose its uploads, such a
// picture is decoded again from its file. A software renderer's textures are made streaming, so
// that its own triangle filler can read the one copy (texelsOf).
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"
#include "software_triangles.h"

namespace engine::sdl {

class TextureUploads {
public:
    explicit TextureUploads(SDL_Renderer* renderer);
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // Once a frame, before drawing: uploads cache pictures not on the renderer yet, up to about
    // `budgetBytes` of pixels (at least one picture when any waits), and lets unused label pictures go.
    void beginFrame(TextureCache* cache, std::size_t budgetBytes);
    // Uploads cache pictures not on the renderer yet, up to about `budgetBytes` of pixels.
    void uploadAhead(TextureCache& cache, std::size_t budgetBytes);
    // The renderer's texture for `texture`, uploaded now if needed; null when it has no pixels.
    SDL_Texture* textureFor(const Texture* texture);
    // The texture is going: its upload goes with it.
    void forget(const Texture& texture);
    // Every upload is gone (the renderer lost them): everything is uploaded again as it is drawn or
    // ahead, the pictures whose pixels went back decoded again first.
    void lost();
    // The pixels of a software renderer's upload (ARGB8888), for reading while drawing; empty
    // (null pixels) for another renderer's.
    Texels texelsOf(SDL_Texture* texture);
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
    // Whether `texture` has pixels to upload, decoding a picture that gave them back again.
    bool pixelsAtHand(const Texture& texture);
    void dropUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::uint64_t frameNumber_ = 0;
    TextureCache* cacheSeen_ = nullptr;
    std::uint64_t cacheChangesSeen_ = 0;
    bool cacheBehind_ = true;  // some cache picture may still wait for its upload
    std::unordered_map<const Texture*, Upload> uploads_;
    std::vector<std::uint8_t> converted_;  // upload scratch
};

}  // namespace engine::sdl
