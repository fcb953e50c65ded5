#pragma once
// A director on the headless backend whose asset pack is a fresh folder the test fills itself, with
// the engine's diagnostics captured. Header-only, so only the tests that use it need the director.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/backends/headless.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/testing/temp_folder.h"

namespace engine::test {

using testing::TempFolder;

struct TestDirectorOptions {
    Size viewSize{1024, 768};
    std::map<std::string, Size> pictures;  // picture files that exist, by name, with their sizes
};

class TestDirector {
public:
    explicit TestDirector(TestDirectorOptions options = {});
    ~TestDirector();

    Director& director() { return *director_; }
    const TempFolder& assets() const { return assets_; }
    const std::vector<std::string>& diagnostics() const { return diagnostics_; }

private:
    TempFolder assets_;
    TempFolder data_;
    std::vector<std::string> diagnostics_;
    std::unique_ptr<Director> director_;
};

// The bytes of a well-formed PNG file of the given size, every pixel transparent.
std::string emptyPng(int width, int height);

inline TestDirector::TestDirector(TestDirectorOptions options) {
    setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    headless::Options platformOptions;
    platformOptions.viewSize = options.viewSize;
    platformOptions.fixtureSizes = options.pictures;
    platformOptions.fixturesOnly = true;
    DirectorConfig config;
    config.platform = headless::makePlatform(platformOptions);
    config.assetRoot = assets_.path();
    config.dataFolder = data_.path();
    config.storeFileName = "test.store";
    director_ = std::make_unique<Director>(std::move(config));
    director_->setViewSize(options.viewSize);
    director_->setDesignResolution({1024, 768});
}

inline TestDirector::~TestDirector() {
    director_.reset();
    setDiagnosticSink(nullptr);
}

namespace detail {

inline void putBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian32(out, static_cast<std::uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace detail

// A PNG whose header says `width` x `height` and whose image data no decoder can inflate: a file of
// a few bytes for checks that read only the header.
inline std::string headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    detail::putBigEndian32(header, width);
    detail::putBigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    detail::putChunk(png, "IHDR", header);
    detail::putChunk(png, "IDAT", std::string(20, '\x42'));
    detail::putChunk(png, "IEND", "");
    return png;
}

inline std::string emptyPng(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    detail::putBigEndian32(header, static_cast<std::uint32_t>(width));
    detail::putBigEndian32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    detail::putChunk(png, "IHDR", header);
    // Transparent rows, each led by its filter byte.
    const std::string rows(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)), '\0');
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    detail::putChunk(png, "IDAT", packed);
    detail::putChunk(png, "IEND", "");
    return png;
}

}  // namespace engine::test
