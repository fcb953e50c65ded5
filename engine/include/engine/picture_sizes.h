#pragma once
// A picture's size in pixels, as a pack's manifest lists it, and the sizes of a whole pack by file.
#include <string>
#include <unordered_map>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
using PictureSizes = std::unordered_map<std::string, PictureSize>;

}  // namespace engine
