// Pictures decoded by SDL_image into straight-alpha RGBA. The bytes are read with a bound and checked
// by the engine's PNG check first, so the decoder only ever sees a well-formed PNG of bounded size:
// a chunk that claims more bytes than its file holds made it loop for ever.
#include <SDL_image.h>

#include "engine/png_file.h"
#include "sdl_parts.h"

namespace engine::sdl {
namespace {

std::optional<Picture> fromSurface(SDL_Surface* surface, const png::Header& header, std::string* why) {
    if (!surface) {
        if (why) *why = IMG_GetError();
        return std::nullopt;
    }
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgba = surfaceToRgba(surface);
    SDL_FreeSurface(surface);
    if (picture.width != header.width || picture.height != header.height) {
        if (why) *why = "the decoded size differs from the PNG header";
        return std::nullopt;
    }
    if (picture.rgba.empty()) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    return picture;
}

// `listed`: the size the pack's manifest gives, compared with the header's before anything is decoded.
std::optional<Picture> decodeChecked(const std::uint8_t* bytes, std::size_t size, const PictureSize* listed,
                                     std::string* why) {
    const std::optional<png::Header> header = png::check(bytes, size, why);
    if (!header) return std::nullopt;
    if (listed) {
        if (std::string differs = differsFromManifest(header->width, header->height, *listed); !differs.empty()) {
            if (why) *why = std::move(differs);
            return std::nullopt;
        }
    }
    if (!startLibraries(why)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));  // size <= png::kLargestFile
    if (!rw) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    return fromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"), *header, why);
}

class SdlPictures : public PictureSource {
public:
    std::optional<Picture> load(const std::string& path, std::string* why) override {
        return loadChecked(path, nullptr, why);
    }
    std::optional<Picture> loadListed(const std::string& path, const PictureSize& listed, std::string* why) override {
        return loadChecked(path, &listed, why);
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>& bytes, std::string* why) override {
        return decodeChecked(bytes.data(), bytes.size(), nullptr, why);
    }

private:
    static std::optional<Picture> loadChecked(const std::string& path, const PictureSize* listed, std::string* why) {
        std::vector<std::uint8_t> bytes;
        if (!png::readFile(path, bytes, why)) return std::nullopt;
        return decodeChecked(bytes.data(), bytes.size(), listed, why);
    }
};

}  // namespace

std::unique_ptr<PictureSource> makePictures() { return std::make_unique<SdlPictures>(); }

}  // namespace engine::sdl
