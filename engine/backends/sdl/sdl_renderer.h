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
#include "software_triangles.h"
#include "texture_uploads.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    // Draws straight into the renderer's output (a window's back buffer, an offscreen surface).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list, Size designSize) override;
    // Reads the output back, so it must come after a render and before the frame is presented (the
    // director's screenshot draws the frame afresh first).
    bool screenshot(const std::string& path, std::string* why) override;

    void forget(const Texture& texture) override;
    void uploadAll(TextureCache& cache) override;
    bool givesPixelsBack() const override { return true; }
    void uploadsLost() override { uploads_.lost(); }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // How the design area covers the output (stretched by default).
    void setFit(Fit fit) { fit_ = fit; }
    // The surface a software renderer draws into: turned quads are then filled straight into it
    // (the same pixels as SDL's triangle filler, much faster). Without one they go through SDL.
    void setSoftwareSurface(SDL_Surface* surface) { softwareSurface_ = surface; }

private:
    SDL_BlendMode blendMode(BlendFunc blend);
    void drawTriangles(SDL_Texture* texture, std::uint32_t firstVertex, std::uint32_t quadCount);
    void drawSoftware(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex, std::uint32_t quadCount);
    void drawTurned(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex, std::uint32_t quadCount);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Surface* softwareSurface_ = nullptr;
    SDL_Rect viewport_{};
    Fit fit_ = Fit::Stretch;
    bool hasFrame_ = false;
    TextureUploads uploads_;
    std::vector<std::pair<std::uint64_t, SDL_BlendMode>> blendModes_;  // (src << 32 | dst, mode)
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
