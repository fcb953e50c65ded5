/*
 * Checks the platform that stands in for a screen, fonts and speakers: pictures have a size but no
 * pixels, text is measured by a formula, and audio requests become lines of text. The picture
 * tests build PNG bytes with the helpers below, write them to a temporary folder and load them
 * through a picture source, which checks the file's structure and remembers its answer for each
 * path. Fixture sizes can replace files altogether. Refusals are compared by their reason, so the
 * wording of those messages is part of what is tested.
 */
#include "engine/backends/headless.h"

#include <zlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/testing/temp_folder.h"
#include "engine/texture.h"
#include "support/test_director.h"

namespace engine::headless {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Appends the highest byte first, as PNG stores its numbers: 1024 becomes 00 00 04 00. The shift
// has to be signed, because the loop ends when it reaches -8.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The type must be four characters long. The data may contain zero bytes, since its size comes
// from the string.
void putChunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Builds the 13 data bytes of a header: two sizes of four bytes, then depth, colour type,
// compression, filter and interlace. The braces make a string of exactly five characters, so zeros
// among them are kept. The defaults describe 8-bit colour with alpha.
std::string ihdr(std::uint32_t width, std::uint32_t height, char depth = 8, char colour = 6, char interlace = 0) {
    std::string data;
    put32(data, width);
    put32(data, height);
    data += std::string{depth, colour, '\0', '\0', interlace};
    return data;
}

// A PNG of the given chunks, in order, after the signature.
std::string pngOf(const std::vector<std::pair<const char*, std::string>>& chunks) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    for (const auto& [type, data] : chunks) putChunk(out, type, data);
    return out;
}

// Each char is converted to an unsigned byte, so the signature's first byte arrives as 0x89 even
// where char is signed.
std::vector<std::uint8_t> asBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Gives each test its own folder and a way to make picture sources. source() moves the pictures
// out of a temporary platform, so they go on working after the rest of that platform is destroyed.
class HeadlessPicturesTest : public ::testing::Test {
protected:
    std::unique_ptr<PictureSource> source(Options options = {}) { return std::move(makePlatform(options).pictures); }
    testing::TempFolder dir;
};

TEST_F(HeadlessPicturesTest, SizeComesFromThePngHeader) {
    dir.write("wide.png", engine::test::headerOnlyPng(1024, 768));
    auto pictures = source();
    std::string why;
    const auto picture = pictures->load(dir.file("wide.png"), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);
    EXPECT_TRUE(picture->rgba.empty());
}

// A picture whose header gives another size than the pack's manifest is refused as it loads, in one
// line: it is not the picture the game was made with.
TEST_F(HeadlessPicturesTest, APictureOfAnotherSizeThanItsManifestLineIsRefusedInOneLine) {
    struct Case {
        const char* name;
        std::uint32_t width, height;  // what the file's header says
        bool listed;                  // whether the manifest lists it (as 100 x 50)
        const char* said;             // the one line; empty: none, the picture is drawn
    };
    const Case cases[] = {
        {"as listed", 100, 50, true, ""},
        {"wider", 101, 50, true, "is 101x50 but the pack's manifest says 100x50"},
        {"taller", 100, 5000, true, "is 100x5000 but the pack's manifest says 100x50"},
        {"not listed", 7, 7, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("p.png", engine::test::headerOnlyPng(c.width, c.height));
        // A new source for each case, because a source keeps its first answer for a path and every
        // case rewrites p.png. The cache refers to the source and is declared after it, so it is
        // destroyed first.
        auto pictures = source();
        TextureCache cache(*pictures);
        if (c.listed) cache.setExpectedSizes({{dir.file("p.png"), {100, 50}}});
        std::vector<std::string> lines;
        setDiagnosticSink([&lines](const std::string& line) { lines.push_back(line); });
        // A refused picture still gives a texture, with valid set to false. The second get returns
        // the same one and adds no second line.
        const Texture* first = cache.get(dir.file("p.png"));
        const Texture* again = cache.get(dir.file("p.png"));
        // The sink holds lines by reference, so it is removed before lines goes out of scope.
        setDiagnosticSink(nullptr);
        EXPECT_EQ(first, again);
        EXPECT_EQ(first->valid, c.said[0] == '\0');
        if (c.said[0] == '\0') {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_THAT(lines[0], HasSubstr(c.said));
        }
    }
}

TEST_F(HeadlessPicturesTest, EachFileIsReadOnce) {
    dir.write("a.png", engine::test::headerOnlyPng(10, 20));
    dir.write("b.png", "not yet a picture");
    auto pictures = source();
    EXPECT_TRUE(pictures->load(dir.file("a.png"), nullptr));
    EXPECT_FALSE(pictures->load(dir.file("b.png"), nullptr));
    // Both files now hold good pictures of other sizes, yet the first answers stand: a.png stays
    // 10 wide and b.png stays refused.
    dir.write("a.png", engine::test::headerOnlyPng(30, 40));
    dir.write("b.png", engine::test::headerOnlyPng(5, 5));
    EXPECT_EQ(pictures->load(dir.file("a.png"), nullptr)->width, 10);
    std::string why;
    // The first load of b.png passed no string for the reason, so the source must have stored it
    // by itself.
    EXPECT_FALSE(pictures->load(dir.file("b.png"), &why));
    EXPECT_EQ(why, "not a PNG file") << "the reason is kept with the answer";
}

TEST_F(HeadlessPicturesTest, FixturesNameFilesByTheEndOfTheirPathAndWin) {
    dir.write("bg.png", engine::test::headerOnlyPng(1, 1));
    Options options;
    // A fixture matches when its name is the whole path or follows a slash. bg.png therefore
    // overrides the 1 x 1 file on disk but does not match xbg.png, although that name ends in the
    // same letters.
    options.fixtureSizes = {{"bg.png", {1024, 768}}, {"menu/play.png", {200, 80}}, {"ghost.png", {7, 9}}};
    auto pictures = source(options);
    EXPECT_EQ(pictures->load(dir.file("bg.png"), nullptr)->width, 1024);
    EXPECT_EQ(pictures->load("/assets/menu/play.png", nullptr)->height, 80);
    EXPECT_EQ(pictures->load("/assets/ghost.png", nullptr)->width, 7) << "no file is needed for a fixture";
    EXPECT_FALSE(pictures->load("/assets/other/play.png", nullptr)) << "the fixture names menu/play.png";
    EXPECT_FALSE(pictures->load("/assets/xbg.png", nullptr)) << "only whole path parts match";
}

TEST_F(HeadlessPicturesTest, FixturesOnlyMakesEveryOtherPictureMissing) {
    // This file is valid and present, so only fixturesOnly can make it fail to load.
    dir.write("real.png", engine::test::headerOnlyPng(4, 4));
    Options options;
    options.fixturesOnly = true;
    options.fixtureSizes = {{"known.png", {3, 3}}};
    auto pictures = source(options);
    std::string why;
    EXPECT_TRUE(pictures->load(dir.file("known.png"), &why));
    EXPECT_FALSE(pictures->load(dir.file("real.png"), &why));
    EXPECT_THAT(why, HasSubstr("fixtures"));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The reason is a part of the expected message, not all of it.
struct BadPicture {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Joins the folder and source helpers with a BadPicture parameter.
class HeadlessBadPictureTest : public HeadlessPicturesTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(HeadlessBadPictureTest, IsMissingWithAReasonFromFileAndMemory) {
    dir.write("bad.png", GetParam().bytes);
    auto pictures = source();
    std::string fromFile, fromMemory;
    EXPECT_FALSE(pictures->load(dir.file("bad.png"), &fromFile));
    EXPECT_FALSE(pictures->decode(asBytes(GetParam().bytes), &fromMemory));
    EXPECT_THAT(fromFile, HasSubstr(GetParam().reason));
    // Both ways in must give the same words, so the reason cannot mention the file's path.
    EXPECT_EQ(fromMemory, fromFile);
}

// The offsets used below follow the PNG layout: signature at 0 to 7, header length at 8, type at
// 12, data at 16 to 28 and checksum at 29 to 32. The next chunk has its length at 33 to 36, its
// type at 37 to 40 and its data from 41.
const std::string kGood = engine::test::headerOnlyPng(64, 32);
// Works on a copy, so kGood stays intact and calls can be nested to change two bytes. The position
// must lie inside the string.
std::string withByte(std::string s, std::size_t at, char c) {
    s[at] = c;
    return s;
}

// pngOf writes correct checksums, so its cases fail only for the header values or chunk order they
// name. The withByte cases change bytes and leave the checksum as it was: byte 17 turns the width
// 64 into 0x00010040, and bytes 33 and 34 raise the chunk length to at least 0x3fff0000.
// HugeHeight is one above the largest size PNG allows, 0x7fffffff. ABCD counts as critical because
// its first letter is a capital. A palette needs three bytes per entry, so two are refused.
INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessBadPictureTest,
    ::testing::Values(
        BadPicture{"Empty", "", "not a PNG"}, BadPicture{"Text", "hello, world", "not a PNG"},
        BadPicture{"CutInSignature", kGood.substr(0, 5), "not a PNG"},
        BadPicture{"CutInHeader", kGood.substr(0, 20), "truncated"},
        BadPicture{"CutAfterHeader", kGood.substr(0, 40), "truncated"},
        BadPicture{"CutInLastChunk", kGood.substr(0, kGood.size() - 1), "truncated"},
        BadPicture{"HeaderChecksumWrong", withByte(kGood, 17, '\x01'), "damaged"},
        BadPicture{"ZeroWidth", engine::test::headerOnlyPng(0, 10), "size"},
        BadPicture{"AbsurdSize", engine::test::headerOnlyPng(100000, 100000), "too large"},
        BadPicture{"HugeHeight", engine::test::headerOnlyPng(1, 0x80000000u), "size"},
        BadPicture{"BitDepthZero", pngOf({{"IHDR", ihdr(4, 4, 0, 0)}, {"IDAT", "x"}, {"IEND", ""}}), "bit depth 0"},
        BadPicture{"ColourTypeNine", pngOf({{"IHDR", ihdr(4, 4, 8, 9)}, {"IDAT", "x"}, {"IEND", ""}}), "colour type 9"},
        BadPicture{"DepthNotForColour", pngOf({{"IHDR", ihdr(4, 4, 4, 2)}, {"IDAT", "x"}, {"IEND", ""}}),
                   "colour type 2 with bit depth 4"},
        BadPicture{"UnknownInterlace", pngOf({{"IHDR", ihdr(4, 4, 8, 6, 2)}, {"IDAT", "x"}, {"IEND", ""}}),
                   "interlace"},
        BadPicture{"NoImageData", pngOf({{"IHDR", ihdr(4, 4)}, {"IEND", ""}}), "no image data"},
        BadPicture{"NoEndChunk", pngOf({{"IHDR", ihdr(4, 4)}, {"IDAT", "x"}}), "truncated"},
        BadPicture{"HeaderNotFirst", pngOf({{"IDAT", "x"}, {"IHDR", ihdr(4, 4)}, {"IEND", ""}}), "damaged PNG header"},
        BadPicture{"SecondHeader", pngOf({{"IHDR", ihdr(4, 4)}, {"IHDR", ihdr(4, 4)}, {"IDAT", "x"}, {"IEND", ""}}),
                   "second header"},
        BadPicture{"UnknownCriticalChunk", pngOf({{"IHDR", ihdr(4, 4)}, {"ABCD", ""}, {"IDAT", "x"}, {"IEND", ""}}),
                   "unknown critical PNG chunk ABCD"},
        BadPicture{"ChunkTypeNotLetters", pngOf({{"IHDR", ihdr(4, 4)}, {"ab1d", ""}, {"IDAT", "x"}, {"IEND", ""}}),
                   "not letters"},
        BadPicture{"SplitImageData",
                   pngOf({{"IHDR", ihdr(4, 4)}, {"IDAT", "x"}, {"tEXt", "a"}, {"IDAT", "x"}, {"IEND", ""}}), "split"},
        BadPicture{"PaletteMissing", pngOf({{"IHDR", ihdr(4, 4, 8, 3)}, {"IDAT", "x"}, {"IEND", ""}}), "no palette"},
        BadPicture{"PaletteInGrey", pngOf({{"IHDR", ihdr(4, 4, 8, 0)}, {"PLTE", "abc"}, {"IDAT", "x"}, {"IEND", ""}}),
                   "bad palette"},
        BadPicture{"PaletteOfTwoBytes",
                   pngOf({{"IHDR", ihdr(4, 4, 8, 3)}, {"PLTE", "ab"}, {"IDAT", "x"}, {"IEND", ""}}), "bad palette"},
        BadPicture{"ChunkChecksumWrong", withByte(kGood, 45, '\x43'), "bad CRC in chunk IDAT"},
        BadPicture{"ChunkLongerThanTheFile", withByte(withByte(kGood, 33, '\x3f'), 34, '\xff'), "runs past the end"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HeadlessPicturesTest, AMissingFileSaysWhy) {
    std::string why;
    // The temporary source lives until the end of the statement, long enough for the load to fill
    // why.
    EXPECT_FALSE(source()->load(dir.file("absent.png"), &why));
    EXPECT_THAT(why, HasSubstr("No such file"));
}

// Decoders stop at the end chunk, so bytes after it are no reason to refuse a picture.
TEST_F(HeadlessPicturesTest, BytesAfterTheEndChunkAreAllowed) {
    dir.write("padded.png", engine::test::headerOnlyPng(12, 6) + std::string(100, '\0'));
    const auto picture = source()->load(dir.file("padded.png"), nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 12);
    EXPECT_EQ(picture->height, 6);
}

TEST_F(HeadlessPicturesTest, DecodesPngBytesInMemory) {
    // decode takes the bytes directly, so no file is written here.
    const auto picture = source()->decode(asBytes(engine::test::headerOnlyPng(16, 8)), nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
}

TEST(HeadlessTextTest, MeasuresByCodePointsAndLines) {
    auto text = std::move(makePlatform({}).text);
    struct Case {
        const char* text;
        float size;
        int width, height;
    } cases[] = {
        {"", 20, 0, 24},
        {"Play", 20, 44, 24},
        {"\xc3\xa4\xe2\x82\xac", 20, 22, 24},  // two code points
        {"ab\nabcd", 10, 22, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Picture p = text->render(c.text, "font.ttf", c.size);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
}

TEST(HeadlessAudioTest, RecordsRequestsByFileName) {
    RecordingAudio* audio = nullptr;
    Options options;
    options.viewSize = {800, 600};
    // makePlatform also sets audio to the recorder that the platform owns, so the pointer is good
    // only while platform lives.
    Platform platform = makePlatform(options, &audio);
    ASSERT_EQ(audio, platform.audio.get());
    EXPECT_EQ(platform.renderer, nullptr);
    EXPECT_EQ(platform.viewSize, (Size{800, 600}));

    audio->preloadMusic("/assets/bg_new.mp3");
    audio->playMusic("/assets/bg_new.mp3", true);
    audio->pauseMusic();
    audio->resumeMusic();
    audio->playEffect("/assets/click_btn.mp3", false, 1, 0, 1);
    // Changes loop, pitch and pan, which then appear in the recorded line; the call before it
    // shows that the plain values 1 and 0 are left out.
    audio->playEffect("/assets/click_btn.mp3", true, 2, 0.5f, 1);
    EXPECT_THAT(audio->lines(),
                ElementsAre("music preload bg_new.mp3", "music play bg_new.mp3 loop", "music pause", "music resume",
                            "effect click_btn.mp3", "effect click_btn.mp3 loop pitch=2 pan=0.5"));
    audio->clear();
    EXPECT_TRUE(audio->lines().empty());
}

}  // namespace
}  // namespace engine::headless
