/*
 * Turns picture files into plain RGBA byte arrays and back, and gives the small colour helpers
 * that pixel checks build on. Pixels are stored top row first, four bytes each with no padding
 * between rows, and both directions go through an SDL surface.
 */
#include "support/render_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace render_test {

// Alpha is not compared, so callers that care about it test it themselves.
bool near(Rgba x, Rgba y, int tolerance) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance;
}

std::string describe(Rgba c) {
    std::string out = "(";  // appended, not "(" + ...: GCC 12 at -O3 misreads that as an overlapping copy
    for (int channel : {c.r, c.g, c.b, c.a}) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(channel);
    }
    out += ')';
    return out;
}

Rgba Image::at(int x, int y) const {
    // Outside the picture reads as alpha 0, so neighbour scans need no bounds checks.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Image readPicture(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows, so the source steps by pitch while the copy is packed.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool writePng(const std::string& path, const Image& image) {
    // SDL wants writable memory and does not own it, so this copy must outlive the surface.
    std::vector<std::uint8_t> pixels = image.rgba;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace render_test
