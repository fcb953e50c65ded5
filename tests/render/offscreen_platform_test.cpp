// The offscreen platform's parts on their own: pictures, text, and the renderer drawing hand-made
// draw lists (no director, no game).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/sdl.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/texture.h"
#include "support/render_support.h"

namespace {

using render_test::Image;
using render_test::Rgba;

// The design area is 4:3. The fixture's 200 x 100 view is not, so both axes scale on their own
// there, and the frame pixel (100, 50) that many tests sample is the design centre (512, 384).
constexpr engine::Size kDesign{1024, 768};

// `pixel` holds the four RGBA bytes of one pixel and is appended w * h times, so a 4 x 4 picture
// carries 64 bytes. The version starts at 1 unless a test needs it to match an earlier texture's.
engine::Texture solid(int w, int h, std::vector<std::uint8_t> pixel, std::uint64_t version = 1) {
    engine::Texture t;
    t.name = "solid";
    t.width = w;
    t.height = h;
    t.valid = true;
    t.version = version;
    for (int i = 0; i < w * h; ++i) t.rgba.insert(t.rgba.end(), pixel.begin(), pixel.end());
    return t;
}

// A quad over the design rectangle, the whole picture on it.
void addRect(engine::DrawList& list, const engine::Texture& t, engine::Rect r, std::uint8_t alpha = 255,
             engine::BlendFunc blend = {}) {
    // The corners run bottom-left, bottom-right, top-right, top-left. Design y grows upward while
    // picture rows run from the top, so the bottom corners take v = 1 and the top ones v = 0.
    // White leaves the picture's colours as they are, and `alpha` alone sets the opacity.
    const engine::Vertex corners[4] = {{r.minX, r.minY, 0, 1, 255, 255, 255, alpha},
                                       {r.maxX, r.minY, 1, 1, 255, 255, 255, alpha},
                                       {r.maxX, r.maxY, 1, 0, 255, 255, 255, alpha},
                                       {r.minX, r.maxY, 0, 0, 255, 255, 255, alpha}};
    // The list refers to the texture by address rather than copying its pixels. The texture has to
    // outlive each draw of the list, and a later change to it shows when the same list is drawn
    // again.
    list.addQuad(&t, blend, corners);
}

// Draws a list and reads the frame back through a PNG file, so the checks see what a screenshot
// would hold. googletest builds a new fixture for each test, so no upload or drawn frame carries
// over from one test to the next.
class OffscreenRendererTest : public ::testing::Test {
protected:
    // The platform is replaced only when the view size changes. Draws at one size therefore share
    // a renderer and its uploads, which the tests about changed pictures and lost uploads depend
    // on.
    Image draw(const engine::DrawList& list, engine::Size view = {200, 100}) {
        if (!platform.renderer || platform.viewSize.width != view.width || platform.viewSize.height != view.height)
            platform = engine::sdl::makeOffscreenPlatform(view);
        platform.renderer->render(list, kDesign);
        return shot();
    }
    // Each call overwrites the same file, and the picture returned is a copy in memory, so earlier
    // frames stay usable.
    Image shot() {
        std::string why;
        const std::string file = folder.file("frame.png");
        EXPECT_TRUE(platform.renderer->screenshot(file, &why)) << why;
        return render_test::readPicture(file);
    }
    render_test::TempFolder folder;
    // This is the same size as the default view of `draw`, so a test that names no view keeps this
    // renderer from start to end.
    engine::Platform platform = engine::sdl::makeOffscreenPlatform({200, 100});
};

// The red quarter must fill exactly the left half and the lower half of the frame, whatever the
// view's shape. Frame rows run from the top, so the design's bottom-left is at row h - 3.
TEST_F(OffscreenRendererTest, StretchesTheDesignAreaOverTheViewWithYUp) {
    struct Case {
        engine::Size view;
    };
    for (const Case c : {Case{{200, 100}}, Case{{300, 300}}, Case{{1024, 768}}}) {
        const engine::Texture red = solid(4, 4, {255, 0, 0, 255});
        engine::DrawList list;
        addRect(list, red, {0, 0, 512, 384});  // the bottom-left quarter of the design area
        const Image frame = draw(list, c.view);
        ASSERT_EQ(frame.width, int(c.view.width));
        ASSERT_EQ(frame.height, int(c.view.height));
        const int w = frame.width, h = frame.height;
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_TRUE(render_test::near(frame.at(2, h - 3), {255, 0, 0, 255}, 0)) << where;
        // Just inside the red quarter's inner corner: for 200 x 100 the edges lie at x = 100 and y
        // = 50, and this samples (98, 52). The next two samples lie just past the right edge and
        // just past the top edge.
        EXPECT_TRUE(render_test::near(frame.at(w / 2 - 2, h / 2 + 2), {255, 0, 0, 255}, 0)) << where;
        EXPECT_TRUE(render_test::near(frame.at(w / 2 + 2, h - 3), {0, 0, 0, 255}, 0)) << where;
        EXPECT_TRUE(render_test::near(frame.at(2, h / 2 - 2), {0, 0, 0, 255}, 0)) << where;
        // The top-right corner was not drawn on at all, yet its alpha must be full.
        EXPECT_EQ(frame.at(w - 1, 0).a, 255) << "screenshots are opaque";
    }
}

// The design is scaled by the smaller of the two ratios and centred, rounding down. For 300 x 100
// the scale is 100 / 768, which gives a width of 133 and a left bar of (300 - 133) / 2 = 83. For
// 100 x 300 the height is 75 and the top bar 112.
TEST(OffscreenLetterbox, DrawsThePictureCentredBetweenBlackBarsThatNothingCovers) {
    struct Case {
        engine::Size view;
        engine::sdl::PictureArea picture;  // where the design area must show
    };
    const Case cases[] = {
        {{300, 100}, {83, 0, 133, 100}},  // wide: bars left and right
        {{100, 300}, {0, 112, 100, 75}},  // tall: bars above and below
        {{400, 300}, {0, 0, 400, 300}},   // the design's shape: no bars
    };
    for (const Case& c : cases) {
        // Checks the computed area first, so the pixel samples below can take their positions from
        // the expected one.
        ASSERT_EQ(engine::sdl::pictureArea(int(c.view.width), int(c.view.height), kDesign, engine::sdl::Fit::Letterbox),
                  c.picture);
        engine::Platform platform = engine::sdl::makeOffscreenPlatform(c.view, engine::sdl::Fit::Letterbox);
        const engine::Texture red = solid(4, 4, {255, 0, 0, 255});
        const engine::Texture green = solid(4, 4, {0, 255, 0, 255});
        engine::DrawList list;
        // At 300 x 100 the extra 400 design units would reach about 52 pixels into the left bar,
        // so the bar's sampled pixels would turn red if drawing were not clipped to the picture
        // area.
        addRect(list, red, {-400, -400, 1424, 1168});  // far past the design area on every side
        addRect(list, green, {0, 0, 512, 384});        // its bottom-left quarter
        platform.renderer->render(list, kDesign);
        render_test::TempFolder folder;
        std::string why;
        ASSERT_TRUE(platform.renderer->screenshot(folder.file("frame.png"), &why)) << why;
        const Image frame = render_test::readPicture(folder.file("frame.png"));
        ASSERT_EQ(frame.width, int(c.view.width));
        const engine::sdl::PictureArea& p = c.picture;
        const std::string where = std::to_string(frame.width) + "x" + std::to_string(frame.height);
        const Rgba black{0, 0, 0, 255}, redPixel{255, 0, 0, 255}, greenPixel{0, 255, 0, 255};
        // Red shows at the top-left and bottom-right corners, where only the oversized quad lies.
        // Green, drawn after it, shows at the bottom-left and just inside the middle.
        EXPECT_TRUE(render_test::near(frame.at(p.x + 1, p.y + 1), redPixel, 0)) << where;
        EXPECT_TRUE(render_test::near(frame.at(p.x + p.width - 2, p.y + p.height - 2), redPixel, 0)) << where;
        EXPECT_TRUE(render_test::near(frame.at(p.x + 1, p.y + p.height - 2), greenPixel, 0)) << where;
        EXPECT_TRUE(render_test::near(frame.at(p.x + p.width / 2 - 2, p.y + p.height / 2 + 2), greenPixel, 0)) << where;
        // The samples are the last pixel of the left bar and the first of the right one, columns
        // 82 and 216 at 300 x 100. Without bars these positions would fall outside the frame,
        // hence the condition.
        if (p.x > 0) {
            EXPECT_TRUE(render_test::near(frame.at(p.x - 1, p.y + 5), black, 0)) << where << " left bar";
            EXPECT_TRUE(render_test::near(frame.at(p.x + p.width, p.y + 5), black, 0)) << where << " right bar";
        }
        if (p.y > 0) {
            EXPECT_TRUE(render_test::near(frame.at(5, p.y - 1), black, 0)) << where << " top bar";
            EXPECT_TRUE(render_test::near(frame.at(5, p.y + p.height), black, 0)) << where << " bottom bar";
        }
    }
}

// Four different colours make each turn or mirroring tell itself apart by which colour lands in
// which corner of the frame.
TEST_F(OffscreenRendererTest, DrawsPicturesRightSideUpMirroredAndTurned) {
    engine::Texture quad = solid(2, 2, {0, 0, 0, 255});
    // Rows run from the top: red, green / blue, white.
    quad.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    struct Case {
        const char* name;
        engine::Vec2 corners[4];  // design positions of the picture's bottom-left, bottom-right, top-right, top-left
        bool mirrored;
        // Worked out for "a quarter turn": the picture's bottom-left (blue) is placed at design
        // (1024, 0), the frame's bottom-right. Its bottom-right (white) goes to the top-right, its
        // top-right (green) to the top-left and its top-left (red) to the bottom-left.
        Rgba topLeft, topRight, bottomLeft, bottomRight;  // of the frame
    };
    const Case cases[] = {
        {"as it is", {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}}, false, red, green, blue, white},
        {"mirrored", {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}}, true, green, red, white, blue},
        {"a quarter turn", {{1024, 0}, {1024, 768}, {0, 768}, {0, 0}}, false, green, white, red, blue},
        {"a quarter turn mirrored", {{1024, 0}, {1024, 768}, {0, 768}, {0, 0}}, true, red, blue, green, white},
        {"a half turn", {{1024, 768}, {0, 768}, {0, 0}, {1024, 0}}, false, white, blue, green, red},
        {"three quarter turns", {{0, 768}, {0, 0}, {1024, 0}, {1024, 768}}, false, blue, red, white, green},
    };
    for (const Case& c : cases) {
        // Mirroring swaps only the u values of the left and right corners. The positions stay, so
        // it combines with each turn independently.
        const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const engine::Vertex corners[4] = {{c.corners[0].x, c.corners[0].y, u0, 1},
                                           {c.corners[1].x, c.corners[1].y, u1, 1},
                                           {c.corners[2].x, c.corners[2].y, u1, 0},
                                           {c.corners[3].x, c.corners[3].y, u0, 0}};
        engine::DrawList list;
        list.addQuad(&quad, {}, corners);
        const Image frame = draw(list);
        // Samples are taken ten pixels in from the frame's corners, far from the seams between the
        // colours, so an exact match can be asked for.
        EXPECT_TRUE(render_test::near(frame.at(10, 10), c.topLeft, 0))
            << c.name << render_test::describe(frame.at(10, 10));
        EXPECT_TRUE(render_test::near(frame.at(190, 10), c.topRight, 0))
            << c.name << render_test::describe(frame.at(190, 10));
        EXPECT_TRUE(render_test::near(frame.at(10, 90), c.bottomLeft, 0))
            << c.name << render_test::describe(frame.at(10, 90));
        EXPECT_TRUE(render_test::near(frame.at(190, 90), c.bottomRight, 0)) << c.name;
    }
}

// One list is drawn three times while the texture behind it changes, so what differs between the
// draws is the texture alone.
TEST_F(OffscreenRendererTest, ReuploadsChangedPicturesAndNewTexturesAtAnOldAddress) {
    engine::Texture label = solid(4, 4, {255, 0, 0, 255});
    engine::DrawList list;
    addRect(list, label, {0, 0, 1024, 768});
    EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {255, 0, 0, 255}, 0));

    // A label's new text: same texture, new pixels, new version.
    label.rgba = solid(4, 4, {0, 255, 0, 255}).rgba;
    // Address and size are unchanged here, so the higher version is what tells the renderer that
    // the pixels are new.
    ++label.version;
    EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {0, 255, 0, 255}, 0));

    // A new texture where an old one lived, starting again at the old one's version.
    const std::uint64_t oldVersion = label.version;
    // The new texture has the same address, name, size and version (2) as the one just drawn.
    // Comparing those is not enough to notice the change, yet the frame must turn blue.
    label = solid(4, 4, {0, 0, 255, 255}, oldVersion);
    EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {0, 0, 255, 255}, 0));
}

// uploadAll (before a scene's first frame) puts every picture of the cache on the renderer, whatever
// its width: a picture then drawn shows the pixels it had when uploaded.
TEST_F(OffscreenRendererTest, UploadsEveryCachePictureAtOnceWhenAsked) {
    // Takes the path itself as the width, so "300" loads as a red picture of 300 x 2 without any
    // file.
    struct RedPictures : engine::PictureSource {
        std::optional<engine::Picture> load(const std::string& path, std::string*) override {
            const int width = std::stoi(path);
            return engine::Picture{width, 2, solid(width, 2, {255, 0, 0, 255}).rgba};
        }
        std::optional<engine::Picture> decode(const std::vector<std::uint8_t>&, std::string*) override {
            return std::nullopt;
        }
    } source;
    engine::TextureCache cache(source);
    // Two widths are powers of two and two are not, one of them very small.
    const std::vector<std::string> widths = {"1024", "256", "300", "3"};
    // Everything is loaded before the upload, because `uploadAll` is to find all four pictures in
    // the cache.
    for (const std::string& width : widths) ASSERT_NE(cache.get(width), nullptr);
    platform.renderer->uploadAll(cache);
    for (const std::string& width : widths) {
        // The cache's pixels change behind the renderer's back (no new version): the upload stands.
        const engine::Texture* picture = cache.get(width);
        // The cache hands out const textures, hence the cast. If the picture were uploaded only
        // when first drawn, the frame would be green instead of red.
        const_cast<engine::Texture*>(picture)->rgba = solid(picture->width, 2, {0, 255, 0, 255}).rgba;
        engine::DrawList list;
        addRect(list, *picture, {0, 0, 1024, 768});
        const Rgba got = draw(list).at(100, 50);
        EXPECT_TRUE(render_test::near(got, {255, 0, 0, 255}, 0)) << width << " wide: " << render_test::describe(got);
    }
}

// Picture files of one colour each (4 x 4), named by the colour; a file named in `broken` no longer
// decodes. Counts its reads.
struct ColourFiles : engine::PictureSource {
    std::optional<engine::Picture> load(const std::string& path, std::string* why) override {
        // Failed reads count too, which lets a test see whether a broken file is tried again and
        // again.
        ++reads;
        // An unknown name fails in the same way as a broken one. `why` may be null.
        if (broken.count(path) != 0 || colours.count(path) == 0) {
            if (why) *why = "unreadable";
            return std::nullopt;
        }
        return engine::Picture{4, 4, solid(4, 4, colours.at(path)).rgba};
    }
    std::optional<engine::Picture> decode(const std::vector<std::uint8_t>&, std::string*) override {
        return std::nullopt;
    }
    std::map<std::string, std::vector<std::uint8_t>> colours = {{"rust", {200, 60, 20, 255}}};
    // A test can add a name after the picture has loaded once, so that only the later decoding
    // fails.
    std::set<std::string> broken;
    int reads = 0;
};

// A quad over the middle of the design area: square on the screen, or turned an eighth (filled by
// the renderer's own triangle fill, which reads the renderer's copy of the pixels).
void addMiddle(engine::DrawList& list, const engine::Texture& t, bool turned) {
    if (!turned) return addRect(list, t, {256, 192, 768, 576});
    // A diamond around the design centre, 300 units to each corner. The centre pixel is covered in
    // both forms, so one sample position serves for both.
    const engine::Vertex corners[4] = {{512, 84, 0, 1}, {812, 384, 1, 1}, {512, 684, 1, 0}, {212, 384, 0, 0}};
    list.addQuad(&t, {}, corners);
}

// One copy of each picture: once a cache picture is on the renderer the cache's pixels go; when the
// renderer loses its uploads the picture is decoded again from its file and drawn as before.
TEST_F(OffscreenRendererTest, APictureLivesOnTheRendererAloneAndComesBackFromItsFileWhenUploadsAreLost) {
    const Rgba rust{200, 60, 20, 255};
    struct Case {
        const char* name;
        bool turned;
        bool ofCache;  // a label's texture is not the cache's: it keeps its pixels
    };
    const Case cases[] = {
        {"a square picture", false, true},
        {"a turned picture", true, true},
        {"a label's picture", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case, so no upload from the case before can stand in for a
        // missing one.
        platform = engine::sdl::makeOffscreenPlatform({200, 100});
        ColourFiles files;
        engine::TextureCache cache(files);
        // Lets the renderer drop its copy when the cache gives a picture up. The hook goes through
        // the fixture, so it reaches whichever platform is current.
        cache.setReleaseHook([this](const engine::Texture& t) { platform.renderer->forget(t); });
        engine::Texture label = solid(4, 4, {200, 60, 20, 255});
        // In the label case the cache stays empty, which is why that case later expects no reads
        // and nothing released. The label has the same colour, so the pixel checks are shared.
        const engine::Texture* picture = c.ofCache ? cache.get("rust") : &label;
        ASSERT_TRUE(picture && picture->valid);
        engine::DrawList list;
        addMiddle(list, *picture, c.turned);
        platform.renderer->uploadAll(cache);
        EXPECT_TRUE(render_test::near(draw(list).at(100, 50), rust, 0));
        EXPECT_EQ(picture->rgba.empty(), c.ofCache);
        EXPECT_EQ(picture->pixelsOnRenderer, c.ofCache);
        if (c.ofCache) {
            EXPECT_EQ(picture->rgba.capacity(), 0u) << "the memory itself is given back, not only the size";
        }

        // From here a cache picture has no pixels in memory and must be read from its file again,
        // while the label can be uploaded from the pixels it kept.
        platform.renderer->uploadsLost();
        const Rgba again = draw(list).at(100, 50);
        EXPECT_TRUE(render_test::near(again, rust, 0)) << render_test::describe(again);
        EXPECT_TRUE(render_test::near(draw(list).at(100, 50), rust, 0));
        // One read comes from `cache.get` and one from the first draw after the loss. The second
        // draw after it must add none.
        EXPECT_EQ(files.reads, c.ofCache ? 2 : 0);  // decoded again once, not once a frame
        EXPECT_EQ(picture->rgba.empty(), c.ofCache);

        // A picture whose pixels live on the renderer is still given back when nothing holds it.
        EXPECT_EQ(cache.releaseUnused(nullptr), c.ofCache ? 1u : 0u);
    }
}

TEST_F(OffscreenRendererTest, APictureThatCannotBeDecodedAgainDrawsNothingAndIsReportedOnce) {
    std::vector<std::string> diagnostics;
    engine::setDiagnosticSink([&](const std::string& line) { diagnostics.push_back(line); });
    ColourFiles files;
    engine::TextureCache cache(files);
    const engine::Texture* picture = cache.get("rust");
    engine::DrawList list;
    addMiddle(list, *picture, false);
    platform.renderer->uploadAll(cache);
    EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {200, 60, 20, 255}, 0));
    ASSERT_TRUE(picture->pixelsOnRenderer);

    // The file must break before the uploads are lost, so that the next draw's attempt to decode
    // it is the one that fails.
    files.broken.insert("rust");
    platform.renderer->uploadsLost();
    // Three frames, so that a decode or a report repeated on each frame would show up in the
    // counts below.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {0, 0, 0, 255}, 0));
    // Uploading the whole cache must not try the failed picture again either. The sink stays in
    // place until after this call, so a second report would be counted.
    platform.renderer->uploadAll(cache);
    engine::setDiagnosticSink(nullptr);
    // The first load and a single failed attempt after the loss.
    EXPECT_EQ(files.reads, 2);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("rust"), std::string::npos) << diagnostics[0];
}

// Red 200 is laid over grey 100. At alpha 128 the normal blend gives 200 * 128 / 255 + 100 * 127 /
// 255, about 150, in red and about 50 in green and blue. The additive one keeps the grey whole:
// 100 + 100 = 200 at half opacity, and 300 capped to 255 at full.
TEST_F(OffscreenRendererTest, BlendsByOpacityAndParticleBlendFunctions) {
    const engine::Texture grey = solid(1, 1, {100, 100, 100, 255});
    const engine::Texture red = solid(1, 1, {200, 0, 0, 255});
    struct Case {
        const char* name;
        std::uint8_t alpha;
        engine::BlendFunc blend;
        Rgba expected;
    };
    const Case cases[] = {
        {"opaque over", 255, {770, 771}, {200, 0, 0, 255}},
        {"half opacity over", 128, {770, 771}, {150, 50, 50, 255}},
        {"additive", 255, {770, 1}, {255, 100, 100, 255}},
        {"additive at half opacity", 128, {770, 1}, {200, 100, 100, 255}},
        {"unknown factors blend normally", 255, {12345, 771}, {200, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        engine::DrawList list;
        addRect(list, grey, {0, 0, 1024, 768});
        addRect(list, red, {0, 0, 1024, 768}, c.alpha, c.blend);
        const Rgba got = draw(list).at(100, 50);
        // The tolerance of 3 leaves room for rounding in the blend.
        EXPECT_TRUE(render_test::near(got, c.expected, 3)) << c.name << ": " << render_test::describe(got);
    }
}

TEST_F(OffscreenRendererTest, SkipsWhatCannotBeDrawn) {
    engine::Texture invalid = solid(4, 4, {255, 0, 0, 255});
    // The pixels are complete, so only the flag can keep this picture from being drawn.
    invalid.valid = false;
    engine::Texture shortPixels = solid(4, 4, {255, 0, 0, 255});
    // The picture still says it is valid and 4 x 4, which needs 64 bytes. Only the length of its
    // data shows that it cannot be drawn.
    shortPixels.rgba.resize(8);  // a picture the backend was never given pixels for
    engine::DrawList list;
    addRect(list, invalid, {0, 0, 1024, 768});
    addRect(list, shortPixels, {0, 0, 1024, 768});
    addRect(list, invalid, {0, 0, 1024, 768});  // nullptr-free but empty
    EXPECT_TRUE(render_test::near(draw(list).at(100, 50), {0, 0, 0, 255}, 0));
}

// Needs a renderer that has drawn nothing yet, which the new fixture provides.
TEST_F(OffscreenRendererTest, ScreenshotsFailWithAReason) {
    std::string why;
    EXPECT_FALSE(platform.renderer->screenshot(folder.file("early.png"), &why));
    EXPECT_FALSE(why.empty()) << "no frame drawn yet";
    // An empty frame is enough to make a screenshot possible, so the second failure can only come
    // from the folder that does not exist.
    platform.renderer->render(engine::DrawList{}, kDesign);
    // Cleared so that the text found afterwards must come from the second failure.
    why.clear();
    EXPECT_FALSE(platform.renderer->screenshot(folder.file("no/such/folder/x.png"), &why));
    EXPECT_FALSE(why.empty());
}

TEST(OffscreenPictures, DecodesStraightAlphaAndRefusesBrokenFiles) {
    render_test::TempFolder folder;
    // Both pixels would give away a decoder that multiplies colours by alpha: the first would come
    // back as about 5, 10, 15 and the second, with alpha 0, as black.
    Image picture{2, 1, {10, 20, 30, 128, 200, 100, 50, 0}};
    ASSERT_TRUE(render_test::writePng(folder.file("p.png"), picture));
    engine::Platform platform = engine::sdl::makeOffscreenPlatform({64, 64});
    std::string why;
    auto loaded = platform.pictures->load(folder.file("p.png"), &why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 1);
    EXPECT_EQ(loaded->rgba, picture.rgba) << "colours under partial alpha are kept as they are";

    EXPECT_FALSE(platform.pictures->load(folder.file("missing.png"), &why));
    EXPECT_FALSE(why.empty());
    why.clear();
    // Begins like a PNG signature and then goes wrong, so a check of the first few bytes alone
    // would accept it.
    EXPECT_FALSE(platform.pictures->decode({0x89, 'P', 'N', 'G', 1, 2, 3}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(platform.pictures->decode({}, &why));
}

// Glyph sizes depend on the font, so heights are checked by range. The second line must add about
// a full line of height, with 4 pixels of slack, and no width, since both lines hold the same
// text.
TEST(OffscreenText, RendersWhiteTextLineByLine) {
    engine::Platform platform = engine::sdl::makeOffscreenPlatform({64, 64});
    const std::string font = std::string(VELDMOOR_ASSET_DIR) + "/default.ttf";
    const engine::Picture one = platform.text->render("Ab", font, 20);
    const engine::Picture two = platform.text->render("Ab\nAb", font, 20);
    ASSERT_GT(one.width, 0);
    // Four bytes for each pixel, which the loop below relies on when it reads in steps of four.
    ASSERT_EQ(one.rgba.size(), std::size_t(one.width) * one.height * 4);
    EXPECT_GE(one.height, 18);
    EXPECT_LE(one.height, 32);
    EXPECT_GE(two.height, one.height * 2 - 4);
    EXPECT_EQ(two.width, one.width);
    // Counts only pixels that are both pure white and fully opaque. Softened glyph edges have a
    // lower alpha and do not count.
    int solidWhite = 0;
    for (std::size_t i = 0; i < one.rgba.size(); i += 4)
        if (one.rgba[i] == 255 && one.rgba[i + 1] == 255 && one.rgba[i + 2] == 255 && one.rgba[i + 3] == 255)
            ++solidWhite;
    EXPECT_GT(solidWhite, 10);
}

TEST(OffscreenText, AMissingFontGivesNoTextAndOneDiagnostic) {
    std::vector<std::string> diagnostics;
    engine::setDiagnosticSink([&](const std::string& line) { diagnostics.push_back(line); });
    engine::Platform platform = engine::sdl::makeOffscreenPlatform({64, 64});
    EXPECT_EQ(platform.text->render("Ab", "/nonexistent/font.ttf", 20).width, 0);
    // Another size of the same missing font: the report is expected once for the file, not once
    // for each size.
    EXPECT_EQ(platform.text->render("Ab", "/nonexistent/font.ttf", 30).width, 0);
    // The sink holds a reference to the local vector, so it is removed before the vector goes out
    // of scope.
    engine::setDiagnosticSink(nullptr);
    EXPECT_EQ(diagnostics.size(), 1u);
}

}  // namespace
