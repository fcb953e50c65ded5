#pragma once
// Helpers of the render tests: temporary folders, decoded PNG frames, colour comparison.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/testing/temp_folder.h"

namespace render_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Within `tolerance` on each of red, green and blue.
bool near(Rgba x, Rgba y, int tolerance);
std::string describe(Rgba c);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return width == 0 || height == 0; }
    Rgba at(int x, int y) const;
};

// Decodes a PNG (or any picture SDL_image reads); an empty image when it cannot.
Image readPicture(const std::string& path);
// Writes straight RGBA pixels as a PNG; false when it cannot.
bool writePng(const std::string& path, const Image& image);

using engine::testing::TempFolder;

}  // namespace render_test
