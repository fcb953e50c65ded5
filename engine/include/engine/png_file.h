#pragma once
// The one check of a PNG file before anything uses it: the undrawn runs measure pictures with it and
// the drawn path runs it before handing the bytes to its decoder, so both accept the same files and
// no decoder ever sees a chunk that runs past the end of its file.
//
// It checks everything that can be known without decompressing: the signature; the header chunk's
// length, CRC and fields against the PNG rules (size, bit depth for the colour type, compression,
// filter and interlace methods); a size cap; and a walk over every chunk to the end chunk (each
// chunk's length within the file, its type made of letters, its CRC; no unknown critical chunk; a
// palette where the colour type needs one and none where it forbids one; the image data in one run).
// Bytes after the end chunk are allowed, as decoders ignore them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::png {

// A side longer than this is refused: the game's design area is 1024 x 768 and its largest pictures
// are full-screen backgrounds, so 8192 leaves room for any device's art while bounding a decoded
// picture to 256 MB.
constexpr std::uint32_t kLargestSide = 8192;
// Files larger than this are not read: far above any picture of the pack, and the same bound as an
// embedded particle picture's inflated size.
constexpr std::uint64_t kLargestFile = 64u << 20;

struct Header {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
};

// The header of a well-formed PNG held in `bytes`; nullopt with `why` otherwise.
std::optional<Header> check(const std::uint8_t* bytes, std::size_t size, std::string* why);

// Reads a whole regular file of at most kLargestFile bytes; false with `why` otherwise.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* why);

}  // namespace engine::png
