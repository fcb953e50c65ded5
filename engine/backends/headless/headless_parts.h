#pragma once
// The pieces of the headless platform, each in a file of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/headless.h"

namespace engine::headless {

std::unique_ptr<PictureSource> makeMeasuringPictures(const Options& options);
std::unique_ptr<TextRasterizer> makeTextMeasurer();

// The file name of a full path: what recordings and fixtures name a file by.
std::string baseName(const std::string& path);

}  // namespace engine::headless
