#pragma once
// Bytes packed the way particle files embed their pictures: compressed (gzip, zlib or raw deflate)
// and written as base64 text. Header-only, for the tests that make such data.
#include <zlib.h>

#include <cstddef>
#include <string>

namespace engine::test {

enum class Wrapper { Gzip, Zlib, Raw };

// `bytes` compressed, then `zeros` zero bytes more (streamed in, so a large count costs little memory).
inline std::string compressed(const std::string& bytes, Wrapper wrapper = Wrapper::Gzip, std::size_t zeros = 0) {
    const int windowBits = wrapper == Wrapper::Gzip ? 15 + 16 : wrapper == Wrapper::Zlib ? 15 : -15;
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    char buffer[16384];
    const std::string block(16384, '\0');
    const auto pump = [&](const char* data, std::size_t size, int flush) {
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.avail_in = static_cast<uInt>(size);
        do {
            s.next_out = reinterpret_cast<Bytef*>(buffer);
            s.avail_out = sizeof buffer;
            deflate(&s, flush);
            out.append(buffer, sizeof buffer - s.avail_out);
        } while (s.avail_out == 0);
    };
    pump(bytes.data(), bytes.size(), Z_NO_FLUSH);
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = left < block.size() ? left : block.size();
        pump(block.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&s);
    return out;
}

inline std::string gzip(const std::string& bytes) { return compressed(bytes, Wrapper::Gzip); }

// Standard base64 with padding, wrapped every 76 characters as designer files do.
inline std::string base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
        if (out.size() % 77 == 76) out += '\n';
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace engine::test
