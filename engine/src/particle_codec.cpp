/*
 * Turns the text of an embedded picture into the picture's file bytes: base64 first, then
 * decompression, which is skipped when the decoded bytes already start with a PNG signature.
 * Nothing is kept between calls. The two lower steps report failure as an empty optional or an
 * error code, and decodeEmbeddedPicture puts that into words for its caller.
 */
#include "particle_codec.h"

#include <zlib.h>

#include <cstring>

namespace engine::detail {
namespace {

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void setWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isSpace(ch)) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = base64Value(c);
        if (v < 0 || padded) return std::nullopt;
        // Bits already written out stay above the low `count` bits; the cast to a byte below drops
        // them. For "TWE=", T (19) and W (22) make 12 bits, giving byte 77 with 4 left over; E (4)
        // makes 10, giving 97 with 2 left over.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    // Whole groups of four leave 0 bits, two extra characters leave 4 and three leave 2, all
    // dropped; a lone extra character leaves 6.
    if (count >= 6) return std::nullopt;
    return out;
}

Inflated inflateStream(std::span<const std::uint8_t> packed, std::size_t maxBytes) {
    Inflated result;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {  // 15 + 32: gzip or zlib header, detected
        result.error = InflateError::CannotStart;
        return result;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::uint8_t chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that ends early makes inflate report that it can't progress, so the loop leaves
        // here instead of spinning.
        if (status != Z_OK && status != Z_STREAM_END) break;
        result.bytes.insert(result.bytes.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk is added, so the output passes the limit by at most one chunk
        // before it stops.
        if (result.bytes.size() > maxBytes) {
            result.error = InflateError::TooLarge;
            break;
        }
    }
    inflateEnd(&stream);
    if (result.error == InflateError::None && status != Z_STREAM_END) result.error = InflateError::Damaged;
    if (result.error != InflateError::None) result.bytes.clear();
    return result;
}

std::optional<std::vector<std::uint8_t>> decodeEmbeddedPicture(std::string_view base64, std::string* why) {
    std::optional<std::vector<std::uint8_t>> packed = decodeBase64(base64);
    if (!packed || packed->empty()) {
        setWhy(why, "textureImageData is not valid base64");
        return std::nullopt;
    }
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first so that memcmp never reads past a short buffer.
    if (packed->size() >= sizeof kPngSignature && std::memcmp(packed->data(), kPngSignature, sizeof kPngSignature) == 0)
        return packed;
    Inflated picture = inflateStream(*packed, kMaxEmbeddedPictureBytes);
    switch (picture.error) {
        case InflateError::None: return std::move(picture.bytes);
        case InflateError::CannotStart: setWhy(why, "cannot start decompression"); break;
        case InflateError::Damaged:
        case InflateError::TooLarge: setWhy(why, "textureImageData is not valid compressed data"); break;
    }
    return std::nullopt;
}

}  // namespace engine::detail
