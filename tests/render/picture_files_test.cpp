// Real pictures that nobody here made (PngSuite and libpng's crash-test files, tests/pictures) through
// both picture paths: the undrawn runs' measurer and the drawn path's decoder. Each must give what the
// table tests/pictures/expected.tsv says, and the drawn path must never hang or crash on any of them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/support/test_director.h"
#include "engine/backends/headless.h"
#include "engine/backends/sdl.h"
#include "engine/platform.h"
#include "engine/testing/temp_folder.h"

namespace {

struct Expected {
    std::string file;
    std::string measured;  // "WxH" or "refused"
    std::string drawn;
};

std::vector<Expected> readTable() {
    std::vector<Expected> rows;
    std::ifstream in(std::string(VELDMOOR_TEST_PICTURES) + "/expected.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Expected row;
        std::getline(fields, row.file, '\t');
        std::getline(fields, row.measured, '\t');
        std::getline(fields, row.drawn, '\t');
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string outcome(const std::optional<engine::Picture>& picture, const std::string& why) {
    if (!picture) return why.empty() ? "refused without a reason" : "refused";
    return std::to_string(picture->width) + "x" + std::to_string(picture->height);
}

TEST(PictureFiles, BothPathsGiveWhatTheTableSays) {
    const std::vector<Expected> rows = readTable();
    ASSERT_GT(rows.size(), 80u);
    engine::Platform measuring = engine::headless::makePlatform({});
    engine::Platform drawing = engine::sdl::makeOffscreenPlatform({64, 64});
    for (const Expected& row : rows) {
        const std::string path = std::string(VELDMOOR_TEST_PICTURES) + "/" + row.file;
        const std::vector<std::uint8_t> bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        const struct {
            engine::PictureSource& source;
            const std::string& expected;
            const char* name;
        } paths[] = {{*measuring.pictures, row.measured, "measured"}, {*drawing.pictures, row.drawn, "drawn"}};
        for (const auto& p : paths) {
            std::string why;
            EXPECT_EQ(outcome(p.source.load(path, &why), why), p.expected) << row.file << " " << p.name << ": " << why;
            why.clear();
            EXPECT_EQ(outcome(p.source.decode(bytes, &why), why), p.expected)
                << row.file << " " << p.name << " from memory: " << why;
        }
    }
}

// A small file whose header claims 8192 x 8192 (256 MB decoded) where the manifest lists 10 x 20 is
// refused by its header: the reason is the manifest's, not the decoder's, so nothing was decoded.
TEST(PictureFiles, APictureTheManifestListsSmallerIsRefusedFromItsHeaderBeforeDecoding) {
    engine::testing::TempFolder dir;
    ASSERT_TRUE(dir.write("big.png", engine::test::headerOnlyPng(8192, 8192)));
    engine::Platform drawing = engine::sdl::makeOffscreenPlatform({64, 64});
    std::string why;
    EXPECT_FALSE(drawing.pictures->loadListed(dir.file("big.png"), {10, 20}, &why));
    EXPECT_EQ(why, "it is 8192x8192 but the pack's manifest says 10x20");
    // Listed at its own size, or not listed, it reaches the decoder, which refuses its data.
    for (const bool listed : {true, false}) {
        why.clear();
        EXPECT_FALSE(listed ? drawing.pictures->loadListed(dir.file("big.png"), {8192, 8192}, &why)
                            : drawing.pictures->load(dir.file("big.png"), &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find("manifest"), std::string::npos) << why;
    }
}

}  // namespace
