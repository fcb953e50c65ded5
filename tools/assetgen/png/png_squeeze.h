#pragma once
// Makes a PNG smaller without touching a pixel: the image's rows are unfiltered, filtered again
// with the filter choice that packs best, and deflated at zlib's highest level. Every chunk but the
// image data is kept as it was, so the decoded picture is the same to the last bit.
#include <string>

namespace assetgen {

// The smaller file, or `png` itself when it cannot be read (not 8-bit RGB or RGBA, not
// non-interlaced, damaged) or nothing packs smaller.
std::string squeezePng(const std::string& png);

}  // namespace assetgen
