#pragma once
// The engine's renderer on an SDL_Renderer: the draw list's quads as textured triangles, the design
// area stretched over the output (exact fit on each axis, y flipped), textures uploaded from their
// pixels once per version.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform.h"
#include "engine/texture.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    // With `frameTexture` the frame is drawn into a texture of its own (a window's back buffer is
    // gone once presented, a screenshot reads the texture); without it straight into the output.
    SdlRenderer(SDL_Renderer* renderer, bool frameTexture);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list, Size designSize) override;
    bool screenshot(const std::string& path, std::string* why) override;

    // Copies the last frame onto the output (window use; presenting is the window's).
    void copyFrameToOutput();
    // Uploads every texture of `cache` not uploaded yet (done at the start of each render for the
    // current director's cache, so that a new scene's pictures never upload mid-frame).
    void uploadCache(const TextureCache& cache);
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uintptr_t id = 0;  // also stored in Texture::backendHandle: a recycled address is a new texture
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
        bool pinned = false;  // the cache's pictures live as long as the director: never dropped
    };
    SDL_Texture* textureFor(const Texture* texture);
    bool upload(const Texture& texture, Upload& entry);
    SDL_BlendMode blendMode(BlendFunc blend);
    void drawTriangles(SDL_Texture* texture, std::uint32_t firstVertex, std::uint32_t quadCount);
    void drawSoftware(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex, std::uint32_t quadCount);
    void dropUnused();
    bool ensureFrameTexture(int width, int height);

    SDL_Renderer* renderer_;
    bool useFrameTexture_;
    bool software_ = false;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool hasFrame_ = false;
    std::uint64_t frameNumber_ = 0;
    std::size_t cacheSizeSeen_ = 0;
    const TextureCache* cacheSeen_ = nullptr;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::vector<std::pair<std::uint64_t, SDL_BlendMode>> blendModes_;  // (src << 32 | dst, mode)
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> converted_;  // upload scratch
};

}  // namespace engine::sdl
