// The PNG structure check (see png_file.h) and the bounded file read that comes before it.
#include "engine/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/file_read.h"

namespace engine::png {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A chunk's length field counts its data alone, so an empty chunk still takes up 4 + 4 + 4 bytes.
constexpr std::size_t kChunkOverhead = 12;            // length, type, CRC
constexpr std::uint32_t kLargestChunk = 0x7fffffffu;  // the PNG rules' limit on a length

// Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would be
// shifted into the sign bit. The bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The CRC-32 of PNG chunks (polynomial 0xedb88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    // Built on the first call and shared by later ones; C++ makes this initialisation happen once
    // even when several threads arrive together.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Returns the same type as readHeader and check, so both can set the reason and leave in one
// statement.
std::optional<Header> fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bit depths the PNG rules allow for a colour type; false for an unknown colour type.
bool allowedDepth(int colourType, int bitDepth) {
    switch (colourType) {
        case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:
        case 4:
        case 6: return bitDepth == 8 || bitDepth == 16;
        default: return false;
    }
}

// Other bytes become '?', which keeps control characters from a damaged file out of the messages.
// Such a name cannot equal a known chunk type either.
std::string typeName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += isLetter(type[i]) ? static_cast<char>(type[i]) : '?';
    return name;
}

// The fields of the header chunk's 13 bytes.
std::optional<Header> readHeader(const std::uint8_t* data, std::string* why) {
    // Reads 13 bytes without checking, so the caller must have confirmed the chunk's length first.
    const std::uint32_t width = bigEndian32(data);
    const std::uint32_t height = bigEndian32(data + 4);
    Header h;
    h.bitDepth = data[8];
    h.colourType = data[9];
    // The sizes are judged while still unsigned; only values within kLargestSide reach the casts
    // to int below.
    if (width == 0 || height == 0 || width > kLargestChunk || height > kLargestChunk)
        return fail(why, "bad PNG picture size");
    if (width > kLargestSide || height > kLargestSide)
        return fail(why, "PNG picture too large (" + std::to_string(width) + " x " + std::to_string(height) +
                             ", at most " + std::to_string(kLargestSide) + " a side)");
    if (!allowedDepth(h.colourType, h.bitDepth))
        return fail(why, "bad PNG colour type " + std::to_string(h.colourType) + " with bit depth " +
                             std::to_string(h.bitDepth));
    if (data[10] != 0 || data[11] != 0 || data[12] > 1)
        return fail(why, "unknown PNG compression, filter or interlace");
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    h.interlaced = data[12] == 1;
    return h;
}

}  // namespace

// Walks the chunks from the signature to the end chunk, checking bounds, CRCs and order, and
// returns the header's fields. The image data is not decompressed, so success speaks for the
// structure and not for the pixels.
std::optional<Header> check(const std::uint8_t* bytes, std::size_t size, std::string* why) {
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return fail(why, "not a PNG file");
    if (size > kLargestFile) return fail(why, "PNG file too large");
    std::optional<Header> header;
    bool palette = false, imageData = false, imageDataEnded = false;
    std::size_t at = sizeof kSignature;
    for (;;) {
        // `at` never passes `size`: it starts at 8, which the signature test has covered, and
        // moves only over chunks found to fit. The subtraction therefore cannot wrap.
        if (size - at < kChunkOverhead) return fail(why, "truncated PNG file (no end chunk)");
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        const std::string name = typeName(type);
        // Comparing with what is left, rather than adding to `at`, avoids overflow. With 20 bytes
        // left a chunk may hold at most 8 bytes of data. This must come before the CRC is read, as
        // `length` says where it lies.
        if (length > kLargestChunk || length > size - at - kChunkOverhead)
            return fail(why, "truncated or damaged PNG file (chunk " + name + " runs past the end)");
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return fail(why, "damaged PNG file (a chunk type that is not letters)");
        const std::uint8_t* data = type + 4;
        // The CRC covers the type and the data but not the length field, hence the start at `type`
        // and the 4 extra bytes.
        if (bigEndian32(data + length) != crc32(type, length + 4))
            return fail(why, "damaged PNG file (bad CRC in chunk " + name + ")");
        at += kChunkOverhead + length;

        // The first chunk has to be the header. The `continue` keeps it away from the test below,
        // where IHDR means a second one.
        if (!header) {
            if (name != "IHDR" || length != 13) return fail(why, "damaged PNG header");
            header = readHeader(data, why);
            if (!header) return std::nullopt;
            continue;
        }
        // For IDAT, tEXt, IDAT the flag is set at tEXt, so the second IDAT is refused. Consecutive
        // IDAT chunks leave it unset.
        if (imageData && name != "IDAT") imageDataEnded = true;
        // The walk stops here, so bytes after the end chunk are not examined.
        if (name == "IEND") break;
        if (name == "IHDR") return fail(why, "damaged PNG file (a second header)");
        if (name == "PLTE") {
            // One palette at most, ahead of the image data and not for the greyscale types 0 and
            // 4. Entries are 3 bytes: a length of 768 gives 256 and passes, 771 gives 257 and
            // fails.
            if (palette || imageData || header->colourType == 0 || header->colourType == 4 || length == 0 ||
                length % 3 != 0 || length / 3 > 256)
                return fail(why, "damaged PNG file (bad palette)");
            palette = true;
        } else if (name == "IDAT") {
            if (imageDataEnded) return fail(why, "damaged PNG file (image data split by other chunks)");
            if (header->colourType == 3 && !palette) return fail(why, "damaged PNG file (no palette)");
            imageData = true;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            // A capital first letter marks a chunk that a reader must understand. Those with a
            // small one, such as tEXt, match no branch and are skipped once their CRC has been
            // checked.
            return fail(why, "unknown critical PNG chunk " + name);
        }
    }
    if (!imageData) return fail(why, "damaged PNG file (no image data)");
    return header;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* why) {
    // The size limit is handed to the read itself, so an oversized file is turned away here before
    // check sees any bytes.
    const std::error_code error = readWholeFile(path, {kLargestFile}, bytes);
    if (!error) return true;
    if (why)
        *why = error == FileReadError::TooLarge ? "file too large for a picture"
                                                : describeReadError(error, kLargestFile);
    return false;
}

}  // namespace engine::png
