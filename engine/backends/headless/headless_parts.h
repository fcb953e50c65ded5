#pragma once
// The pieces of the headless platform, each in a file of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/headless.h"

namespace engine::headless {

// The picture size from a PNG's first bytes (signature and IHDR chunk) and its last 12 bytes (the
// IEND chunk, whose absence means the file was cut short). `total` is the whole length. False, with
// `why`, when the bytes are not a complete PNG.
bool measurePng(const std::uint8_t* head, std::size_t headSize, const std::uint8_t* tail, std::size_t tailSize,
                std::uint64_t total, Picture& out, std::string* why);
constexpr std::size_t kPngHeadSize = 33;  // signature 8 + IHDR chunk 25
constexpr std::size_t kPngTailSize = 12;  // the IEND chunk

std::unique_ptr<PictureSource> makeMeasuringPictures(const Options& options);
std::unique_ptr<TextRasterizer> makeTextMeasurer();

// The file name of a full path: what recordings and fixtures name a file by.
std::string baseName(const std::string& path);

}  // namespace engine::headless
