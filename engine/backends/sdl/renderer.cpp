// Drawing the engine's draw list with SDL_RenderGeometry: 4 vertices and 6 indices per quad, one call
// per draw command; the textures come from TextureUploads.
#include "sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/director.h"
#include "engine/durable_file.h"
#include "sdl_parts.h"

namespace engine::sdl {
namespace {

// Pixels uploaded ahead per frame, in bytes: a twelfth of a full-screen picture, so a frame that
// uploads during a screen's designed wait costs little more than one that does not (a scene's
// pictures still go up well within the 0.5-0.6 s wait).
constexpr std::size_t kUploadBytesPerFrame = 256u << 10;

bool same(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A quad lying square on the screen, in one colour, as a copy of a picture rectangle (possibly
// mirrored or turned by quarter turns): false when it is turned otherwise, sheared or shaded.
bool uprightQuad(const SDL_Vertex* v, const Texture& picture, SDL_Rect& source, SDL_FRect& target, double& angle,
                 SDL_RendererFlip& flip) {
    for (int k = 1; k < 4; ++k)
        if (!sameColor(v[0].color, v[k].color)) return false;
    // Edges from the bottom-left corner to its neighbours, on screen and in the picture.
    const SDL_FPoint a{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    const SDL_FPoint b{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
    const SDL_FPoint da{v[1].tex_coord.x - v[0].tex_coord.x, v[1].tex_coord.y - v[0].tex_coord.y};
    const SDL_FPoint db{v[3].tex_coord.x - v[0].tex_coord.x, v[3].tex_coord.y - v[0].tex_coord.y};
    const bool aAcross = same(a.y, 0) && !same(a.x, 0) && same(b.x, 0) && !same(b.y, 0);
    const bool aDown = same(a.x, 0) && !same(a.y, 0) && same(b.y, 0) && !same(b.x, 0);
    if (!aAcross && !aDown) return false;
    // The change of picture coordinates per step to the right and per step down the screen.
    const SDL_FPoint ex = aAcross ? a : b, ey = aAcross ? b : a;
    SDL_FPoint perX = aAcross ? da : db, perY = aAcross ? db : da;
    if (ex.x < 0) perX = {-perX.x, -perX.y};
    if (ey.y < 0) perY = {-perY.x, -perY.y};
    const float width = std::fabs(ex.x), height = std::fabs(ey.y);
    const float left = std::min(v[0].position.x, v[0].position.x + ex.x);
    const float top = std::min(v[0].position.y, v[0].position.y + ey.y);
    int f = SDL_FLIP_NONE;
    if (same(perX.y, 0) && same(perY.x, 0) && !same(perX.x, 0) && !same(perY.y, 0)) {
        angle = 0;
        target = {left, top, width, height};
        if (perX.x < 0) f |= SDL_FLIP_HORIZONTAL;
        if (perY.y < 0) f |= SDL_FLIP_VERTICAL;
    } else if (same(perX.x, 0) && same(perY.y, 0) && !same(perX.y, 0) && !same(perY.x, 0)) {
        // A quarter turn: the picture is laid out upright with the sides swapped, then turned
        // clockwise about the centre; its bottom-left corner ends at the top left.
        angle = 90;
        target = {left + (width - height) / 2, top + (height - width) / 2, height, width};
        if (perY.x < 0) f |= SDL_FLIP_HORIZONTAL;
        if (perX.y > 0) f |= SDL_FLIP_VERTICAL;
    } else {
        return false;
    }
    flip = static_cast<SDL_RendererFlip>(f);
    float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
    for (int k = 1; k < 4; ++k) {
        u0 = std::min(u0, v[k].tex_coord.x);
        u1 = std::max(u1, v[k].tex_coord.x);
        v0 = std::min(v0, v[k].tex_coord.y);
        v1 = std::max(v1, v[k].tex_coord.y);
    }
    const auto w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    source = {static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround(v0 * h)),
              static_cast<int>(std::lround((u1 - u0) * w)), static_cast<int>(std::lround((v1 - v0) * h))};
    return source.w > 0 && source.h > 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), uploads_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::forget(const Texture& texture) { uploads_.forget(texture); }

void SdlRenderer::uploadAll(TextureCache& cache) { uploads_.uploadAhead(cache, SIZE_MAX); }

SDL_BlendMode SdlRenderer::blendMode(BlendFunc blend) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(blend.src)) << 32) |
                              static_cast<std::uint32_t>(blend.dst);
    for (const auto& [known, mode] : blendModes_)
        if (known == key) return mode;
    const SDL_BlendMode mode = blendModeFor(renderer_, blend);
    blendModes_.emplace_back(key, mode);
    return mode;
}

void SdlRenderer::render(const DrawList& list, Size designSize) {
    Director* director = Director::currentOrNull();
    uploads_.beginFrame(director ? &director->textures() : nullptr, kUploadBytesPerFrame);

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0 || designSize.width <= 0 || designSize.height <= 0) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // black, which is also the letterbox's bars

    // The picture's part of the output; drawing is clipped to it (a sprite reaching past the design
    // area never shows on a bar). Design y grows upwards, pixel y downwards.
    int windowWidth = 0, windowHeight = 0;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const PictureArea area = outputPictureArea({static_cast<float>(width), static_cast<float>(height)},
                                               {static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                                               designSize, fit_);
    // Set every frame, from the output's size as it is now: SDL's own idea of the window's size can
    // lag behind (a size it was told to take reports no change event).
    const SDL_Rect viewport{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    viewport_ = viewport;
    const float sx = static_cast<float>(area.width) / designSize.width;
    const float sy = static_cast<float>(area.height) / designSize.height;
    const std::vector<Vertex>& in = list.vertices();
    vertices_.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex& v = in[i];
        vertices_[i] = SDL_Vertex{{v.x * sx, (designSize.height - v.y) * sy}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    for (const DrawCommand& command : list.commands()) {
        SDL_Texture* texture = uploads_.textureFor(command.texture);
        if (!texture || command.quadCount == 0) continue;
        if (static_cast<std::size_t>(command.firstVertex) + std::size_t{command.quadCount} * 4u > vertices_.size())
            continue;
        SDL_SetTextureBlendMode(texture, blendMode(command.blend));
        if (software_)
            drawSoftware(texture, *command.texture, command.firstVertex, command.quadCount);
        else
            drawTriangles(texture, command.firstVertex, command.quadCount);
    }
    SDL_RenderSetViewport(renderer_, nullptr);  // the overlay draws over the whole output
    hasFrame_ = true;
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, std::uint32_t firstVertex, std::uint32_t quadCount) {
    // Corners run bottom-left, bottom-right, top-right, top-left: two triangles share a diagonal.
    while (indices_.size() < std::size_t{quadCount} * 6u) {
        const int q = static_cast<int>(indices_.size() / 6) * 4;
        indices_.insert(indices_.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, vertices_.data() + firstVertex, static_cast<int>(quadCount * 4),
                       indices_.data(), static_cast<int>(quadCount * 6));
}

// The software renderer turns a quad lying square on the screen into a copy itself, but loses the
// picture's last row and column doing so and ignores a turn of the picture; such quads are therefore
// copied here, and only freely turned or sheared quads are filled as triangles.
void SdlRenderer::drawSoftware(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex,
                               std::uint32_t quadCount) {
    std::uint32_t runStart = firstVertex, runQuads = 0;
    for (std::uint32_t q = 0; q < quadCount; ++q) {
        const std::uint32_t first = firstVertex + q * 4;
        SDL_Rect source;
        SDL_FRect target;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        double angle = 0;
        if (!uprightQuad(vertices_.data() + first, picture, source, target, angle, flip)) {
            if (runQuads == 0) runStart = first;
            ++runQuads;
            continue;
        }
        if (runQuads > 0) drawTurned(texture, picture, runStart, runQuads);
        runQuads = 0;
        const SDL_Color c = vertices_[first].color;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyExF(renderer_, texture, &source, &target, angle, nullptr, flip);
    }
    if (runQuads > 0) drawTurned(texture, picture, runStart, runQuads);
}

// Turned quads filled straight into the software renderer's surface where that gives SDL's pixels;
// the rest (and every quad of a run SDL would refuse whole) through SDL's triangle filler.
void SdlRenderer::drawTurned(SDL_Texture* texture, const Texture& picture, std::uint32_t firstVertex,
                             std::uint32_t quadCount) {
    const SDL_Vertex* v = vertices_.data() + firstVertex;
    const Texels texels = softwareSurface_ ? uploads_.texelsOf(texture) : Texels{};
    bool ownFill = texels.pixels != nullptr && texels.width == picture.width && texels.height == picture.height;
    for (std::uint32_t k = 0; ownFill && k < quadCount * 4; ++k) {
        const SDL_FPoint uv = v[k].tex_coord;
        ownFill = uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
    }
    if (!ownFill) {
        drawTriangles(texture, firstVertex, quadCount);
        return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
    TriangleTarget target{softwareSurface_, viewport_, {viewport_.x, viewport_.y}};
    for (std::uint32_t q = 0; q < quadCount; ++q)
        if (!fillQuad(target, texels, blend, v + std::size_t{q} * 4)) drawTriangles(texture, firstVertex + q * 4, 1);
}

namespace {

// SDL_image's PNG writer into a string.
bool encodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

}  // namespace

bool SdlRenderer::screenshot(const std::string& path, std::string* why) {
    auto fail = [why](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    if (!hasFrame_) return fail("no frame has been drawn yet");
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const bool read = shot &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!read) {
        const std::string error = SDL_GetError();
        SDL_FreeSurface(shot);
        return fail(error);
    }
    // The screen is opaque: whatever alpha blending left in the frame is not part of the picture.
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
    }
    // Encoded in memory and written in one piece, so a full disk leaves no picture cut short.
    std::string png;
    const bool encoded = encodePng(shot, png);
    const std::string error = encoded ? "" : IMG_GetError();
    SDL_FreeSurface(shot);
    if (!encoded) return fail(error);
    std::string written;
    return writeFileAt(path, png, written) || fail(written);
}

}  // namespace engine::sdl
