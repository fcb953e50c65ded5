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

// Why a picture of width x height is not the one the manifest lists; empty when it is.
inline std::string differsFromManifest(int width, int height, const PictureSize& listed) {
    if (width == listed.width && height == listed.height) return {};
    return "it is " + std::to_string(width) + "x" + std::to_string(height) + " but the pack's manifest says " +
           std::to_string(listed.width) + "x" + std::to_string(listed.height);
}

}  // namespace engine
