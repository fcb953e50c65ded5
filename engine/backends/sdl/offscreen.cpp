// The offscreen platform: a software renderer drawing into a surface that the platform owns, so that
// screenshots work with no display at all.
#include <cmath>

#include "engine/backends/headless.h"
#include "engine/backends/sdl.h"
#include "engine/log.h"
#include "sdl_parts.h"
#include "sdl_renderer.h"

namespace engine::sdl {
namespace {

// Owns the surface and the software renderer under the engine's renderer.
class OffscreenRenderer : public Renderer {
public:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Fit fit)
        : surface_(surface), renderer_(renderer), drawing_(renderer) {
        drawing_.setFit(fit);
        drawing_.setSoftwareSurface(surface);
    }
    ~OffscreenRenderer() override = default;
    void render(const DrawList& list, Size designSize) override { drawing_.render(list, designSize); }
    bool screenshot(const std::string& path, std::string* why) override { return drawing_.screenshot(path, why); }
    void forget(const Texture& texture) override { drawing_.forget(texture); }
    void uploadAll(TextureCache& cache) override { drawing_.uploadAll(cache); }
    bool givesPixelsBack() const override { return drawing_.givesPixelsBack(); }
    void uploadsLost() override { drawing_.uploadsLost(); }

private:
    // Declared in the order they must go: the drawing's textures first, then the renderer, then
    // the surface it draws on.
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
    SdlRenderer drawing_;
};

}  // namespace

Platform makeOffscreenPlatform(Size viewPixels, Fit fit) {
    Platform platform;
    std::string why;
    if (!startLibraries(&why)) diagnostic("%s", why.c_str());
    platform.pictures = makePictures();
    platform.text = makeText();
    platform.audio = std::make_unique<headless::RecordingAudio>();
    platform.workerThreadEnds = SDL_TLSCleanup;  // SDL_GetError's buffer, made by a failed decode
    platform.viewSize = viewPixels;
    const int width = std::max(1, static_cast<int>(std::lround(viewPixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(viewPixels.height)));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        diagnostic("no offscreen renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return platform;  // nothing is drawn; screenshots report that they cannot be taken
    }
    platform.renderer = std::make_unique<OffscreenRenderer>(surface, renderer, fit);
    return platform;
}

}  // namespace engine::sdl
