// Feeds arbitrary bytes to the picture decoder of drawn runs and the desktop (SDL_image through the
// SDL backend): it must give whole RGBA pixels of a positive size, or refuse with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sdl.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Platform platform = engine::sdl::makeOffscreenPlatform({64, 64});
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    if (const auto picture = platform.pictures->decode(bytes, &why)) {
        fuzzing::require(picture->width > 0 && picture->height > 0, "a decoded picture has no size");
        fuzzing::require(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4,
                         "a decoded picture's pixels do not fill it");
    } else {
        fuzzing::require(!why.empty(), "a refused picture has no reason");
    }
    return 0;
}
