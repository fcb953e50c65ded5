// Turned and sheared quads on the software renderer are filled by our own triangle fill; it must give
// exactly the pixels SDL's triangle filler gives. Each case draws the same list twice, on two
// software renderers, one filling turned quads itself and one handing them all to SDL, and compares
// every byte of the two frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/draw.h"
#include "engine/texture.h"
#include "sdl_renderer.h"

namespace {

// Quad corners are given in this space, y up; the renderer maps it onto surfaces of other sizes by
// the case's fit.
constexpr engine::Size kDesign{1024, 768};

// A picture of random bytes. The generator's sequence is fixed by the C++ standard, so a seed
// gives the same picture on each run and a failing pixel can be found again.
engine::Texture noisePicture(int w, int h, unsigned seed) {
    engine::Texture t;
    t.name = "noise";
    t.width = w;
    t.height = h;
    t.valid = true;
    t.version = 1;
    std::mt19937 random(seed);
    t.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = static_cast<std::uint8_t>(random());
    // Fully clear and fully opaque texels as well as the shades between.
    for (std::size_t i = 3; i < t.rgba.size(); i += 16) t.rgba[i] = 0;
    // Alpha is every fourth byte, so a step of 16 bytes is four texels: texels 0, 4, 8 and so on
    // are clear, texels 1, 5, 9 opaque, and the other two of each four keep their random alpha.
    for (std::size_t i = 7; i < t.rgba.size(); i += 16) t.rgba[i] = 255;
    return t;
}

// Centre, size and turn are in design units and degrees, counter-clockwise with y up. `shear` is
// how far x moves for each unit of height above the centre; the colour tints the picture and `a`
// fades it.
struct Quad {
    float cx, cy, width, height, degrees, shear;
    engine::BlendFunc blend;
    std::uint8_t r, g, b, a;
};

// A picture over a turned, sheared rectangle about (cx, cy), corners bottom-left first.
void addTurned(engine::DrawList& list, const engine::Texture& t, const Quad& q) {
    const float c = std::cos(q.degrees * 3.14159265f / 180), s = std::sin(q.degrees * 3.14159265f / 180);
    // Each row is a corner's x and y as fractions of the size, then its texture coordinates. The
    // bottom corners have texture v 1, since a picture's first row is its top.
    const float corners[4][4] = {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {0.5f, 0.5f, 1, 0}, {-0.5f, 0.5f, 0, 0}};
    engine::Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        // Shear is applied first, then the turn, then the move to the centre. For a quad 280 x 360
        // with shear 0.3, the bottom-left corner starts at x = -140 - 54 = -194, y = -180 before
        // it is turned.
        const float x = corners[k][0] * q.width + q.shear * corners[k][1] * q.height, y = corners[k][1] * q.height;
        v[k] = {q.cx + c * x - s * y, q.cy + s * x + c * y, corners[k][2], corners[k][3], q.r, q.g, q.b, q.a};
    }
    list.addQuad(&t, q.blend, v);
}

// A software renderer on a surface of its own.
struct Frame {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
    // `ownFill` is the only difference between the two sides of the comparison: with the surface
    // known, the renderer fills turned quads itself; without it they go to SDL.
    Frame(int w, int h, bool ownFill, engine::sdl::Fit fit) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::sdl::SdlRenderer>(sdl);
        renderer->setFit(fit);
        if (ownFill) renderer->setSoftwareSurface(surface);
    }
    ~Frame() {
        // The order matters: the renderer uses the SDL renderer, which in turn draws into the
        // surface. Without the explicit reset, the member would be destroyed only after both of
        // those were gone.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // A copy would destroy the same SDL objects a second time.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};

constexpr engine::BlendFunc kNormal{0x302, 0x303}, kAdd{0x302, 1}, kNone{1, 0}, kMod{0x306, 0};

// `width` and `height` are the surface's size in pixels, while the quads stay in design units.
struct Case {
    const char* name;
    int width, height;
    engine::sdl::Fit fit;
    std::vector<Quad> quads;
};

class TurnedQuads : public ::testing::TestWithParam<Case> {};

TEST_P(TurnedQuads, FillTheSamePixelsAsSdl) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    // Byte-for-byte equality holds only against the filler that was followed; another SDL version
    // may round edges or texels differently.
    if (linked.major != 2 || linked.minor != 26) GTEST_SKIP() << "the fill follows SDL 2.26's triangle filler";
    const Case& c = GetParam();
    // Three sizes and seeds, so a mixed-up picture, row length or texture coordinate shows up as
    // differing pixels.
    const engine::Texture background = noisePicture(64, 48, 1);
    const engine::Texture card = noisePicture(97, 131, 2);
    const engine::Texture small = noisePicture(5, 3, 3);
    engine::DrawList list;
    // An upright background to blend over (drawn as a copy by both).
    const engine::Vertex under[4] = {{0, 0, 0, 1}, {1024, 0, 1, 1}, {1024, 768, 1, 0}, {0, 768, 0, 0}};
    list.addQuad(&background, kNormal, under);
    // Every third quad gets the 5x3 picture, so its texels are magnified strongly when the quad is
    // large; the others get the 97x131 card. Later quads blend over earlier ones, so a wrong pixel
    // below can carry through to the end.
    for (std::size_t i = 0; i < c.quads.size(); ++i) addTurned(list, i % 3 == 2 ? small : card, c.quads[i]);

    Frame ours(c.width, c.height, true, c.fit), sdl(c.width, c.height, false, c.fit);
    ours.renderer->render(list, kDesign);
    sdl.renderer->render(list, kDesign);
    // SDL queues draw commands; only after the flush do the surfaces hold the finished pixels.
    SDL_RenderFlush(ours.sdl);
    SDL_RenderFlush(sdl.sdl);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < c.height; ++y) {
        // The pitch is in bytes and the pointer steps in 32-bit pixels, hence the division by 4.
        const auto* a = static_cast<const std::uint32_t*>(ours.surface->pixels) + y * ours.surface->pitch / 4;
        const auto* b = static_cast<const std::uint32_t*>(sdl.surface->pixels) + y * sdl.surface->pitch / 4;
        for (int x = 0; x < c.width; ++x) {
            if (a[x] == b[x]) continue;
            // Counts every difference but keeps only the first position, in row order, for the
            // message.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
}

// Each quad reads centre x and y, width, height, degrees, shear, blend, then r, g, b, a. The cases
// go for places where fillers tend to disagree: edges along rows or columns, shapes thinner than a
// pixel or two, corners off the surface, and blending over earlier quads. In the 1280x600 case x
// grows by 1.25 and y shrinks to 0.78, so even a quad without shear arrives skewed.
const Case kCases[] = {
    {"TurnedBlendedCards",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{300, 400, 300, 400, 35, 0, kNormal, 255, 255, 255, 255},
      {700, 380, 280, 360, -20, 0.3f, kNormal, 255, 255, 255, 255},
      {512, 384, 90, 60, 173, 0, kNormal, 255, 255, 255, 255}}},
    {"FadingAndTinted",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{400, 300, 350, 250, 12, 0, kNormal, 255, 255, 255, 128},
      {600, 500, 200, 300, 250, -0.4f, kNormal, 200, 100, 50, 255},
      {512, 384, 40, 40, 45, 0, kNormal, 10, 20, 30, 7}}},
    {"OtherBlendModes",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{300, 300, 300, 300, 30, 0, kAdd, 255, 255, 255, 255},
      {700, 400, 300, 200, -60, 0.2f, kNone, 255, 255, 255, 255},
      {500, 500, 200, 200, 10, 0, kMod, 255, 255, 255, 255},
      {520, 260, 250, 250, 80, 0, kAdd, 120, 255, 60, 90}}},
    {"ReachingPastTheEdges",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{-60, 380, 400, 500, 35, 0, kNormal, 255, 255, 255, 255},
      {1100, 700, 400, 500, -35, 0, kNormal, 255, 255, 255, 255},
      {512, -100, 600, 400, 5, 0.1f, kNormal, 255, 255, 255, 255}}},
    {"SlimAndTiny",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{300, 300, 600, 2, 3, 0, kNormal, 255, 255, 255, 255},
      {600, 300, 1.5f, 1.5f, 20, 0, kNormal, 255, 255, 255, 255},
      {700, 600, 3, 400, 89, 0, kNormal, 255, 255, 255, 255}}},
    {"SkewedWithEdgesAlongRowsOrColumns",
     1024,
     768,
     engine::sdl::Fit::Stretch,
     {{300, 400, 300, 200, 0, 0.3f, kNormal, 255, 255, 255, 255},
      {700, 400, 200, 300, 90, -0.25f, kNormal, 255, 255, 255, 255},
      {512, 600, 120, 80, 180, 0.5f, kNormal, 255, 255, 255, 160}}},
    {"ShrunkAndLetterboxed",
     300,
     160,
     engine::sdl::Fit::Letterbox,
     {{300, 400, 300, 400, 35, 0, kNormal, 255, 255, 255, 255},
      {-20, 380, 280, 360, -20, 0.3f, kNormal, 255, 255, 255, 200},
      {900, 700, 400, 300, 60, 0, kAdd, 255, 255, 255, 255}}},
    {"Stretched",
     1280,
     600,
     engine::sdl::Fit::Stretch,
     {{300, 400, 300, 400, 35, 0, kNormal, 255, 255, 255, 255},
      {800, 300, 500, 300, 137, -0.2f, kNormal, 255, 255, 255, 255}}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(SoftwareRenderer, TurnedQuads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// The comparison above means something only if the fill takes the turned quads it is given.
TEST(TurnedQuadFill, TakesTurnedQuadsAndLeavesRectanglesAndOtherSurfacesToSdl) {
    const engine::Texture picture = noisePicture(20, 30, 4);
    // The fill reads a picture as the software renderer holds it.
    std::vector<std::uint8_t> argb(picture.rgba.size());
    // Rows are packed on both sides, so the row length is width times 4 for source and result
    // alike.
    SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), picture.width * 4);
    const engine::sdl::Texels card{argb.data(), picture.width, picture.height, picture.width * 4};
    // The two surfaces differ only in pixel format, so a refusal of the second one can come from
    // nothing else.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(surface && other);
    const SDL_Color white{255, 255, 255, 255};
    // No edge runs along a row or column, and all four corners have the same colour.
    const SDL_Vertex turned[4] = {{{20.5f, 80.2f}, white, {0, 1}},
                                  {{70.3f, 60.1f}, white, {1, 1}},
                                  {{50.7f, 10.4f}, white, {1, 0}},
                                  {{0.9f, 30.6f}, white, {0, 0}}};
    // Corners in the order in which SDL recognises a rectangle (top-left first).
    const SDL_Vertex square[4] = {
        {{10, 20}, white, {0, 0}}, {{60, 20}, white, {1, 0}}, {{60, 80}, white, {1, 1}}, {{10, 80}, white, {0, 1}}};
    SDL_Vertex shaded[4] = {turned[0], turned[1], turned[2], turned[3]};
    // The same corners as `turned`, but one is red, so the colour would have to be blended across
    // the quad.
    shaded[2].color = {255, 0, 0, 255};
    const engine::sdl::TriangleTarget target{surface, {0, 0, 100, 100}, {0, 0}};
    const engine::sdl::TriangleTarget otherTarget{other, {0, 0, 100, 100}, {0, 0}};

    EXPECT_TRUE(engine::sdl::fillQuad(target, card, SDL_BLENDMODE_BLEND, turned));
    int drawn = 0;
    // A new surface starts out as zeros, so a nonzero pixel was drawn. Rows of 100 pixels are 400
    // bytes with no padding, which lets the loop run over the surface as one array.
    for (int i = 0; i < 100 * 100; ++i) drawn += static_cast<const std::uint32_t*>(surface->pixels)[i] != 0;
    // The corners enclose about 2,870 pixels; with a quarter of the texels clear, some 2,150 are
    // left, so 1,500 allows for texels too faint to leave a mark.
    EXPECT_GT(drawn, 1500);  // about the quad's 2,200 pixels, less the clear texels

    // Each refused call changes one argument of the accepted one above: an upright rectangle,
    // corners of differing colour, another blend mode, another surface format. False means the
    // quad is left to SDL.
    EXPECT_FALSE(engine::sdl::fillQuad(target, card, SDL_BLENDMODE_BLEND, square));
    EXPECT_FALSE(engine::sdl::fillQuad(target, card, SDL_BLENDMODE_BLEND, shaded));
    EXPECT_FALSE(engine::sdl::fillQuad(target, card, SDL_BLENDMODE_MUL, turned));
    EXPECT_FALSE(engine::sdl::fillQuad(otherTarget, card, SDL_BLENDMODE_BLEND, turned));
    SDL_FreeSurface(surface);
    SDL_FreeSurface(other);
}

}  // namespace
