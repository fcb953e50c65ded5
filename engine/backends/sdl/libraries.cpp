// SDL_image and SDL_ttf are process-wide libraries: started on first use and left running, since
// pictures and fonts may be decoded by any platform made in the process.
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <mutex>

#include "sdl_parts.h"

namespace engine::sdl {

bool startLibraries(std::string* why) {
    static std::once_flag once;
    static std::string failure;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // Decoded pictures are big buffers that come and go with the screens, decoded on workers
        // and freed on the frame thread. A fixed threshold keeps every one of them mapped on its
        // own, so giving one back returns its memory; glibc's sliding threshold would move them
        // into the heaps, where a freed picture leaves a hole that stays resident.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
        if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0)
            failure = std::string("SDL_image: ") + IMG_GetError();
        else if (TTF_Init() != 0)
            failure = std::string("SDL_ttf: ") + TTF_GetError();
    });
    if (!failure.empty() && why) *why = failure;
    return failure.empty();
}

std::vector<std::uint8_t> surfaceToRgba(SDL_Surface* surface) {
    std::vector<std::uint8_t> rgba;
    if (!surface) return rgba;
    // Straight into the result where SDL can (no palette, no colour key): one copy of the picture
    // fewer at a time.
    const auto bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface) &&
        surface->w > 0) {
        rgba.resize(bytes);
        if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, rgba.data(), surface->w * 4) == 0)
            return rgba;
        rgba.clear();
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return rgba;
    const auto rowBytes = static_cast<std::size_t>(converted->w) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(converted->pixels) +
                          static_cast<std::size_t>(y) * converted->pitch;
        std::copy(row, row + rowBytes, rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return rgba;
}

}  // namespace engine::sdl
