#pragma once
// The engine's renderer on an SDL_Renderer: the draw list's quads as textured triangles, the design
// area stretched over the output (exact fit on each axis, y flipped) or letterboxed in it, textures
// uploaded by TextureUploads (ahead within a per-frame budget, or when first drawn).
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl_view.h"
#include "engine/platform.h"
#include "engine/texture.h"
#include "texture_uploads.h"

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

    void forget(const Texture& texture) override;
    void uploadAll(const TextureCache& cache) override;

    // Copies the last frame onto the output (window use; presenting is the window's).
    void copyFrameToOutput();
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // How the design area covers the output (stretched by default).
    void setFit(Fit fit) { fit_ = fit; }

private:
    SDL_BlendMode blendMode(BlendFunc blend);
    void drawTriangles(SDL_Texture* texture, std::uint32_t firstVertex, std::uint32_t quadCount);
    void drawSoftware(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex, std::uint32_t quadCount);
    bool ensureFrameTexture(int width, int height);

    SDL_Renderer* renderer_;
    bool useFrameTexture_;
    bool software_ = false;
    Fit fit_ = Fit::Stretch;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool hasFrame_ = false;
    TextureUploads uploads_;
    std::vector<std::pair<std::uint64_t, SDL_BlendMode>> blendModes_;  // (src << 32 | dst, mode)
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
