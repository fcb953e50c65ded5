#pragma once
// The embedded picture of a particle description: base64 text of gzip- (or zlib-) compressed bytes.
// Pure functions over bytes, so each step can be checked on its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// An embedded picture larger than this once inflated is treated as damaged.
inline constexpr std::size_t kMaxEmbeddedPictureBytes = 64u << 20;

// The bytes of standard base64 text (A-Z a-z 0-9 + /). Whitespace anywhere is skipped (designer files
// wrap the text); '=' ends the data and may only be followed by more '=' or whitespace. Padding may
// be left out. nullopt for any other character, or a last group of one character (it cannot carry a byte).
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

enum class InflateError { None, CannotStart, Damaged, TooLarge };

struct Inflated {
    std::vector<std::uint8_t> bytes;
    InflateError error = InflateError::None;
};

// Inflates one gzip or zlib stream (its header says which). Damaged when the stream is invalid or
// ends early; TooLarge as soon as the output passes `maxBytes`. Bytes after the stream's end are ignored.
Inflated inflateStream(std::span<const std::uint8_t> packed, std::size_t maxBytes);

// The picture file's bytes; nullopt (and `why`) when the text is not valid base64 or not
// decompressible. Bytes that are already a PNG are taken as they are.
std::optional<std::vector<std::uint8_t>> decodeEmbeddedPicture(std::string_view base64, std::string* why);

}  // namespace engine::detail
