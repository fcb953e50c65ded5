// The embedded-picture codec of particle files: base64 text, gzip/zlib inflate with its size cap, and
// the two together.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "particle_codec.h"
#include "support/packed_bytes.h"
#include "support/test_director.h"

namespace engine::detail {
namespace {

using test::base64;
using test::compressed;
using test::Wrapper;

// Goes through iterators rather than a C string, so zero bytes and bytes above 127 survive; textOf
// is the exact inverse.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Padding may be left out, but a group must still carry at least one whole byte: two characters
// hold 12 bits, enough for one byte, while a lone character holds 6 and is refused. Whitespace is
// skipped anywhere, even after padding, whereas data after padding is an error.
TEST(Base64, DecodesOrRefuses) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> bytes;  // nullopt: refused
    } cases[] = {
        {"empty", "", ""},
        {"whole groups", "TWFu", "Man"},
        {"one byte, padded", "TQ==", "M"},
        {"two bytes, padded", "TWE=", "Ma"},
        {"padding left out", "TWE", "Ma"},
        {"padding left out, one byte", "TQ", "M"},
        {"the last two characters of the alphabet", "+/+/", "\xfb\xff\xbf"},
        {"wrapped lines and spaces", " TW\r\nFu\tTQ==\n", "ManM"},
        {"only padding", "====", ""},
        {"whitespace after padding", "TQ== \n", "M"},
        {"a lone last character", "TWFuT", std::nullopt},
        {"a lone character", "T", std::nullopt},
        {"a lone character, padded", "T===", std::nullopt},
        {"data after padding", "TQ==TWFu", std::nullopt},
        {"padding inside a group", "TQ=A", std::nullopt},
        {"URL-safe alphabet", "TW-_", std::nullopt},
        {"punctuation", "TW!u", std::nullopt},
        {"a byte above 127", "TW\xc3\xa9u", std::nullopt},
        {"a zero byte", std::string("TW\0u", 4), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeBase64(c.text);
        // Must stop the test on a mismatch, as c.bytes is dereferenced below whenever decoding
        // succeeded.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value());
        if (decoded) {
            EXPECT_EQ(textOf(*decoded), *c.bytes);
        }
    }
}

// Three runs of 256 values give 768 bytes. As 256 leaves a remainder of 1 when divided by 3, each
// value lands once in each of the three positions of a base64 group.
TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    std::string all;
    for (int repeat = 0; repeat < 3; ++repeat)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // The sizes 768, 767 and 766 leave 0, 2 and 1 bytes in the last group, which covers every
    // possible ending.
    for (std::size_t size : {all.size(), all.size() - 1, all.size() - 2}) {
        const std::string bytes = all.substr(0, size);
        const auto decoded = decodeBase64(base64(bytes));
        ASSERT_TRUE(decoded) << size;
        EXPECT_EQ(textOf(*decoded), bytes) << size;
    }
}

// The cap is inclusive: the text is 55 bytes long, so a cap of 55 inflates it and 54 gives
// TooLarge. Damaged covers everything that is not a complete gzip or zlib stream with a matching
// checksum, including input that ends before its trailer does.
TEST(Inflate, InflatesOrSaysWhy) {
    const std::string text = "a picture's bytes, a picture's bytes, a picture's bytes";
    const std::string gzip = compressed(text, Wrapper::Gzip);
    const std::string zlib = compressed(text, Wrapper::Zlib);
    std::string badCrc = gzip;
    // A gzip stream ends with four bytes of CRC-32 and four bytes of length, so the eighth byte
    // from the end is the first of the checksum. XOR with a nonzero value is certain to change it,
    // while the compressed data stays intact and still inflates.
    badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 0x55);  // the trailer's CRC-32
    const struct {
        const char* name;
        std::string packed;
        std::size_t maxBytes;
        InflateError error;
        std::string bytes;  // when inflated
    } cases[] = {
        {"gzip", gzip, 1000, InflateError::None, text},
        {"zlib", zlib, 1000, InflateError::None, text},
        {"bytes after the stream are ignored", gzip + "trailing", 1000, InflateError::None, text},
        {"empty stream", compressed("", Wrapper::Gzip), 1000, InflateError::None, ""},
        {"exactly the cap", gzip, text.size(), InflateError::None, text},
        {"one byte over the cap", gzip, text.size() - 1, InflateError::TooLarge, ""},
        {"cap passed after many chunks", compressed("", Wrapper::Gzip, 200000), 100000, InflateError::TooLarge, ""},
        {"no input", "", 1000, InflateError::Damaged, ""},
        {"raw deflate without a header", compressed(text, Wrapper::Raw), 1000, InflateError::Damaged, ""},
        {"not compressed", "plain text, not a stream", 1000, InflateError::Damaged, ""},
        {"header only", gzip.substr(0, 10), 1000, InflateError::Damaged, ""},
        {"cut in the middle", gzip.substr(0, gzip.size() / 2), 1000, InflateError::Damaged, ""},
        {"trailer cut short", gzip.substr(0, gzip.size() - 3), 1000, InflateError::Damaged, ""},
        {"wrong checksum", badCrc, 1000, InflateError::Damaged, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> packed = bytesOf(c.packed);
        const Inflated out = inflateStream(packed, c.maxBytes);
        EXPECT_EQ(out.error, c.error);
        // Also checked on failure, where the expected text is empty: output inflated before the
        // error was found must not be handed back.
        EXPECT_EQ(textOf(out.bytes), c.bytes);
    }
}

// Bytes that are already a PNG pass through without inflating. Empty or blank text is refused here
// although decodeBase64 accepts it as zero bytes, and a picture over the size cap gets the same
// message as a damaged one, so InflateError::TooLarge is not told apart at this level.
TEST(EmbeddedPicture, DecodesOrSaysWhy) {
    const std::string png = test::emptyPng(7, 5);
    const std::string notBase64 = "textureImageData is not valid base64";
    const std::string notCompressed = "textureImageData is not valid compressed data";
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> bytes;
        std::string why;  // when refused
    } cases[] = {
        {"gzip-compressed picture", base64(compressed(png, Wrapper::Gzip)), png, ""},
        {"zlib-compressed picture", base64(compressed(png, Wrapper::Zlib)), png, ""},
        {"a PNG as it is", base64(png), png, ""},
        {"no data", "", std::nullopt, notBase64},
        {"only whitespace", " \n ", std::nullopt, notBase64},
        {"bad characters", "H4sI!!not-base64", std::nullopt, notBase64},
        {"valid base64 of bytes that are not compressed", base64("not a picture"), std::nullopt, notCompressed},
        {"truncated stream", base64(compressed(png).substr(0, 20)), std::nullopt, notCompressed},
        {"more than 64 MB once inflated", base64(compressed("", Wrapper::Gzip, kMaxEmbeddedPictureBytes + 1)),
         std::nullopt, notCompressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto decoded = decodeEmbeddedPicture(c.text, &why);
        // Prints the reason when a case that should decode is refused, since why is otherwise
        // compared only for expected refusals.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << why;
        if (decoded) {
            EXPECT_EQ(textOf(*decoded), *c.bytes);
        } else {
            EXPECT_EQ(why, c.why);
        }
    }
}

}  // namespace
}  // namespace engine::detail
