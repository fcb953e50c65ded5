#pragma once
// The embedded picture of a particle description: base64 text of gzip- (or zlib-) compressed bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

// The picture file's bytes; nullopt (and `why`) when the text is not valid base64 or not
// decompressible. Bytes that are already a PNG are taken as they are.
std::optional<std::vector<std::uint8_t>> decodeEmbeddedPicture(const std::string& base64, std::string* why);

}  // namespace engine::detail
