// The window's size and place on displays of several sizes: always inside the usable area with its
// decorations, a remembered size kept when it fits, and the first start sized to suit the display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/backends/sdl.h"
#include "engine/backends/sdl_window_placement.h"

namespace {

using engine::sdl::Decorations;
using engine::sdl::Fit;
using engine::sdl::ScreenArea;

struct PlacementCase {
    const char* name;
    int width, height;
    bool chosen;
    Fit fit;
    ScreenArea usable;
    Decorations decorations;
    ScreenArea expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

constexpr Decorations kNone{};
constexpr Decorations kTitleBar{2, 2, 30, 2};

// clang-format off
const PlacementCase kCases[] = {
    // name                                            asked        chosen fit             usable area               decorations  expected
    {"HugeSavedSizeOnASmallDisplayStretched",          16384, 16384, true,  Fit::Stretch,   {0, 0, 1024, 768},        kNone,     {0, 0, 1024, 768}},
    {"HugeSavedSizeOnASmallDisplayLetterboxed",        16384, 16384, true,  Fit::Letterbox, {0, 0, 1024, 768},        kTitleBar, {22, 30, 980, 735}},   // 1020 x 736 of room
    {"SavedSizeThatFitsIsKeptAndCentred",              800,   600,   true,  Fit::Stretch,   {0, 24, 1280, 776},       kTitleBar, {240, 126, 800, 600}},
    {"DefaultUnderAPanelOfALaptopScreen",              1024,  768,   false, Fit::Stretch,   {0, 24, 1280, 776},       kTitleBar, {144, 54, 992, 744}},   // 1276 x 744 of room
    {"DefaultOnAFullHdScreen",                         1024,  768,   false, Fit::Stretch,   {0, 0, 1920, 1050},       kTitleBar, {448, 155, 1024, 768}},
    {"DefaultOnAWideQuadHdScreenIsOneAndAHalfTimes",   1024,  768,   false, Fit::Stretch,   {0, 0, 2560, 1400},       kTitleBar, {512, 138, 1536, 1152}},
    {"DefaultOnA4kScreenIsTwice",                      1024,  768,   false, Fit::Letterbox, {0, 0, 3840, 2100},       kTitleBar, {896, 296, 2048, 1536}},
    {"OnASecondDisplay",                               1024,  768,   true,  Fit::Stretch,   {1920, 0, 1280, 1024},    kNone,     {2048, 128, 1024, 768}},
    {"ADisplayBelowTheLeastSizeKeepsTheLeastAtItsCorner", 1024, 768, false, Fit::Stretch,   {0, 0, 400, 300},         kNone,     {0, 0, 480, 360}},
    // A window that fits its room exactly, to the pixel, is given that size.
    {"SavedSizeExactlyAsWideAsItsRoom",                800,   500,   true,  Fit::Stretch,   {0, 0, 804, 632},         kTitleBar, {2, 80, 800, 500}},
    {"DefaultOneAndAHalfTimesExactlyFillingItsRoom",   1024,  768,   false, Fit::Stretch,   {0, 0, 1540, 1184},       kTitleBar, {2, 30, 1536, 1152}},
};
// clang-format on

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, FitsTheUsableAreaWithItsDecorations) {
    const PlacementCase& c = GetParam();
    const ScreenArea got = engine::sdl::placeWindow(c.width, c.height, c.chosen, c.fit, c.usable, c.decorations,
                                                    engine::sdl::kMinWindowWidth, engine::sdl::kMinWindowHeight);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowPlacement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& p) { return std::string(p.param.name); });

// On SDL's dummy driver (a 1024 x 768 display): a saved 16384 x 16384 window opens at the display's
// size, and that is what it remembers for the next start.
TEST(WindowOnTheDummyDisplay, AHugeSavedSizeOpensAndIsRememberedAtTheDisplaysSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::sdl::WindowOptions options;
    options.settings = {16384, 16384, false, Fit::Letterbox};
    options.title = "test";
    options.vsync = false;
    std::string why;
    auto window = engine::sdl::Window::open(options, &why);
    if (!window) GTEST_SKIP() << "no window on the dummy video driver: " << why;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const engine::sdl::WindowSettings kept = window->settings();
    EXPECT_LE(kept.width, usable.w);
    EXPECT_LE(kept.height, usable.h);
    EXPECT_EQ(kept.width * 3, kept.height * 4) << "letterboxed, it keeps 4:3";
}

}  // namespace
