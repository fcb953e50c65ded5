// The pack's pictures are packed tighter without a pixel changed: a PNG written by libpng with every
// filter type in play and little compression comes back smaller and decodes to the same bytes, for
// each colour type the squeeze reads; what it cannot read comes back as it was.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_squeeze.h"

namespace {

// drawn() fills this by position, so the order of the fields must match its initialiser list.
struct Image {
    int width = 0, height = 0, colourType = 0, depth = 8, interlace = PNG_INTERLACE_NONE;
    std::vector<std::uint8_t> bytes;  // rows end to end, as libpng reads them
};

// Grey and palette pictures both take the default branch: one sample per pixel, a palette sample
// being an index.
int channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        default: return 1;
    }
}

// Smooth gradients, hard edges and noise, so that every filter type wins some rows.
Image drawn(int width, int height, int colourType, int depth = 8, int interlace = PNG_INTERLACE_NONE) {
    Image image{width, height, colourType, depth, interlace, {}};
    const int sampleBytes = depth / 8;
    // The fixed starting value makes each run draw the same bytes, so a failure can be repeated.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels(colourType); ++c) {
                // The multiplication wraps in unsigned arithmetic, which is well defined. The
                // noise is taken from bit 16 upwards, because the low bits of such a generator
                // repeat after a short period.
                noise = noise * 1103515245u + 12345u;
                int value = 0;
                if (y < height / 3)
                    value = (x * 3 + c * 40) & 0xFF;  // gradient
                else if (y < 2 * height / 3)
                    value = ((x / 7 + y / 5 + c) % 2) ? 230 : 20;  // edges
                else
                    value = static_cast<int>((noise >> 16) & 0xFF);  // noise
                // encode() writes a palette of 16 entries, so an index must stay within 0 to 15.
                if (colourType == PNG_COLOR_TYPE_PALETTE) value &= 0x0F;
                // At 16 bits the second byte is one more than the first, so the two differ and a
                // lost or swapped byte changes the sample. PNG stores the high byte first: 230
                // becomes bytes 230 and 231, the sample 59111. After 255 the cast wraps to 0.
                for (int b = 0; b < sampleBytes; ++b) image.bytes.push_back(static_cast<std::uint8_t>(value + b));
            }
        }
    }
    return image;
}

std::string encode(const Image& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.depth, image.colourType, image.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(16);
        for (int i = 0; i < 16; ++i)
            palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 16), static_cast<png_byte>(i)};
        png_set_PLTE(png, info, palette.data(), 16);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    // The fastest level leaves slack in the deflate stream, which gives the squeeze something to
    // win in the strict size comparison.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Rows have no padding, so the total divides evenly: 97 RGBA pixels give 388 bytes a row. The
    // height must not be zero.
    const std::size_t rowBytes = image.bytes.size() / image.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) rows.push_back(const_cast<png_bytep>(image.bytes.data() + y * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The decoded rows, or nothing when libpng refuses the file.
std::vector<std::uint8_t> decode(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    // The format becomes RGBA whatever the file holds, but the linear flag is kept when libpng
    // reports it for 16-bit files. Without it the samples would be reduced to 8 bits and a change
    // in the low bytes could go unnoticed. The 33 by 30 grey and alpha case thus yields 7920
    // bytes, 8 per pixel.
    image.format = PNG_FORMAT_RGBA | ((image.format & PNG_FORMAT_FLAG_LINEAR) ? PNG_FORMAT_FLAG_LINEAR : 0);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

struct SqueezeCase {
    const char* name;
    Image image;
};

TEST(PngSqueeze, EveryColourTypeComesBackSmallerWithTheSamePixels) {
    const SqueezeCase cases[] = {
        {"rgba", drawn(97, 60, PNG_COLOR_TYPE_RGB_ALPHA)},
        {"rgb", drawn(64, 45, PNG_COLOR_TYPE_RGB)},
        {"grey", drawn(51, 40, PNG_COLOR_TYPE_GRAY)},
        {"grey and alpha, 16 bits", drawn(33, 30, PNG_COLOR_TYPE_GRAY_ALPHA, 16)},
        {"palette", drawn(40, 30, PNG_COLOR_TYPE_PALETTE)},
        {"one pixel", drawn(1, 1, PNG_COLOR_TYPE_RGB_ALPHA)},
    };
    for (const SqueezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = encode(c.image);
        const std::string squeezed = assetgen::squeezePng(original);
        const std::vector<std::uint8_t> before = decode(original);
        // decode() returns an empty vector on failure, so without this check two undecodable files
        // would compare as equal.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(decode(squeezed), before);
        // A single pixel may leave nothing to save, so that case is held only to unchanged pixels.
        if (c.image.width > 1) {
            EXPECT_LT(squeezed.size(), original.size());
        }
    }
}

TEST(PngSqueeze, WhatItCannotReadComesBackAsItWas) {
    const std::string interlaced = encode(drawn(40, 30, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7));
    std::string badChecksum = encode(drawn(40, 30, PNG_COLOR_TYPE_RGB));
    // The signature takes 8 bytes and the header chunk 25, so the image data chunk starts at 33.
    // Its length and type take 8 more, which puts this byte 12 into the data, while the stored
    // checksum stays as it was.
    badChecksum[33 + 20] ^= 0x55;  // inside the first image data chunk
    std::string cutShort = encode(drawn(40, 30, PNG_COLOR_TYPE_RGB));
    // The end chunk takes 12 bytes, so cutting 20 also removes the 8 bytes before it, the checksum
    // of the preceding chunk among them.
    cutShort.resize(cutShort.size() - 20);
    const std::string cases[] = {interlaced, badChecksum, cutShort, "", "not a picture at all"};
    for (const std::string& file : cases) EXPECT_EQ(assetgen::squeezePng(file), file);
}

}  // namespace
