// Pictures decoded by SDL_image into straight-alpha RGBA.
#include <SDL_image.h>

#include "sdl_parts.h"

namespace engine::sdl {
namespace {

std::optional<Picture> fromSurface(SDL_Surface* surface, std::string* why) {
    if (!surface) {
        if (why) *why = IMG_GetError();
        return std::nullopt;
    }
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgba = surfaceToRgba(surface);
    SDL_FreeSurface(surface);
    if (picture.rgba.empty() && picture.width > 0 && picture.height > 0) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    return picture;
}

class SdlPictures : public PictureSource {
public:
    std::optional<Picture> load(const std::string& path, std::string* why) override {
        if (!startLibraries(why)) return std::nullopt;
        return fromSurface(IMG_Load(path.c_str()), why);
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>& bytes, std::string* why) override {
        if (!startLibraries(why)) return std::nullopt;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            if (why) *why = SDL_GetError();
            return std::nullopt;
        }
        return fromSurface(IMG_Load_RW(rw, 1), why);
    }
};

}  // namespace

std::unique_ptr<PictureSource> makePictures() { return std::make_unique<SdlPictures>(); }

}  // namespace engine::sdl
