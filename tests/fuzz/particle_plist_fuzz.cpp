// Feeds arbitrary bytes to the particle description reader and to the embedded picture decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particles.h"
#include "particle_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto config = engine::parseParticleConfig(text, &why)) {
        if (!config->textureImageData.empty()) engine::detail::decodeEmbeddedPicture(config->textureImageData, &why);
    }
    // The same bytes as embedded data, so the base64 and inflate paths see raw input too.
    engine::detail::decodeEmbeddedPicture(text, &why);
    return 0;
}
