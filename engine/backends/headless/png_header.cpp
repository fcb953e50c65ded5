// Reads a PNG's size from its header without decoding it, and tells a complete file from one cut
// short by its closing IEND chunk.
#include <array>
#include <climits>
#include <cstring>

#include "headless_parts.h"

namespace engine::headless {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kIend[kPngTailSize] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// Most significant byte first, as PNG stores its integers: 0, 0, 4, 0 gives 1024. Each byte is
// widened before its shift so the top one cannot overflow a signed int.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The CRC-32 of PNG chunks (polynomial 0xedb88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    // Built once, on the first call. Entry i is the result of running byte i through eight
    // single-bit steps, so the loop below handles a whole byte at a time.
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

bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

// Judges a file by its first bytes, its last bytes and its total length. out is written only on
// success, and why, when given, only on failure.
bool measurePng(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* tail, std::size_t tailSize,
                std::uint64_t total, Picture& out, std::string* why) {
    if (headSize < sizeof kSignature || std::memcmp(head, kSignature, sizeof kSignature) != 0) {
        return fail(why, "not a PNG file");
    }
    if (headSize < kPngHeadSize || total < kPngHeadSize + kPngTailSize) return fail(why, "truncated PNG file");
    const std::uint8_t* chunk = head + sizeof kSignature;
    // The chunk is a 4-byte length, a 4-byte type, 13 bytes of data and a checksum, which puts the
    // checksum at 4 + 4 + 13 = 21. It covers type and data but not the length, hence 17 bytes from
    // offset 4.
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0 ||
        bigEndian32(chunk + 21) != crc32(chunk + 4, 17)) {
        return fail(why, "damaged PNG header");
    }
    const std::uint32_t width = bigEndian32(chunk + 8);
    const std::uint32_t height = bigEndian32(chunk + 12);
    // Sizes above INT_MAX would not survive the casts to int below.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return fail(why, "bad PNG picture size");
    // Compares the very end of the tail, so a longer tail works too, but a file with extra bytes
    // after its end chunk is refused.
    if (tailSize < kPngTailSize || std::memcmp(tail + tailSize - kPngTailSize, kIend, kPngTailSize) != 0) {
        return fail(why, "truncated PNG file (no end chunk)");
    }
    out = Picture{};
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

}  // namespace engine::headless
