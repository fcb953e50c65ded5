// Labels through the drawn path's text renderer (SDL_ttf) with a good font and with a damaged one. A
// damaged font can claim glyphs a hundred times their size; its labels must not become pictures of
// gigabytes: they are not drawn, and one diagnostic says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backends/sdl.h"
#include "engine/log.h"
#include "engine/testing/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// The font with its units per em made tiny, so every glyph measures 128 times its size.
std::string withTinyEm(std::string font) {
    const std::size_t tables = (std::size_t(std::uint8_t(font[4])) << 8) | std::uint8_t(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, "head") != 0) continue;
        const std::size_t unitsPerEm = bigEndian32(font, record + 8) + 18;
        font[unitsPerEm] = 0;
        font[unitsPerEm + 1] = 16;  // was 2048
        return font;
    }
    return {};
}

class LabelFonts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setDiagnosticSink([this](const std::string& line) { diagnostics.push_back(line); });
    }
    void TearDown() override { engine::setDiagnosticSink(nullptr); }

    engine::Platform platform = engine::sdl::makeOffscreenPlatform({64, 64});
    engine::testing::TempFolder folder;
    std::vector<std::string> diagnostics;
};

TEST_F(LabelFonts, AGoodFontDrawsTheLabel) {
    const engine::Picture label = platform.text->render("Level 10", std::string(VELDMOOR_ASSET_DIR) + "/arial.ttf", 24);
    EXPECT_GT(label.width, 40);
    EXPECT_LT(label.width, 200);
    EXPECT_EQ(label.rgba.size(), std::size_t(label.width) * label.height * 4);
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(LabelFonts, AFontWithAbsurdGlyphsDrawsNothingAndSaysSoOnce) {
    const std::string damaged = withTinyEm(readFile(std::string(VELDMOOR_ASSET_DIR) + "/arial.ttf"));
    ASSERT_FALSE(damaged.empty());
    ASSERT_TRUE(folder.write("damaged.ttf", damaged));
    for (const char* text : {"Level 10", "00:59", "Level 10"}) {
        const engine::Picture label = platform.text->render(text, folder.file("damaged.ttf"), 24);
        EXPECT_TRUE(label.rgba.empty()) << text << ": " << label.width << "x" << label.height;
    }
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("damaged.ttf")));
}

}  // namespace
