// The desktop window on SDL's dummy video driver with the software renderer (no display): frames
// stepped one at a time, and the frame drawn straight to the window's output and read back from it,
// stretched and letterboxed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "support/render_support.h"

namespace {

using engine::sdl::Fit;
using render_test::Image;
using render_test::Rgba;

// The design area is 4:3 and the 640 x 400 test window is 16:10, so a letterboxed picture cannot
// fill the window and leaves bars at its sides.
constexpr engine::Size kDesign{1024, 768};

// Opens a real window and runs a director on the platform made from it. When the window cannot
// open, the test is skipped with both pointers still null.
class WindowDrawTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first window opens, because SDL reads the driver names when
    // video and audio start up and the renderer hint when a renderer is created.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    void SetUp() override {
        engine::setDiagnosticSink([](const std::string&) {});
        engine::sdl::WindowOptions options;
        options.settings = {640, 400, false, Fit::Letterbox};
        options.title = "test";
        options.vsync = false;
        std::string why;
        window = engine::sdl::Window::open(options, &why);
        if (!window) GTEST_SKIP() << "no window on the dummy video driver: " << why;
        engine::DirectorConfig config;
        config.platform = window->makePlatform();
        config.dataFolder = folder.path();
        director = std::make_unique<engine::Director>(std::move(config));
        // With an exact fit the design area fills the director's whole view, so the bars these
        // tests see come from the window's own fit.
        director->setDesignResolution(kDesign, engine::FitPolicy::ExactFit);
        director->runWithScene(engine::Scene::create());
    }
    // The director goes first because it holds the platform made from the window. This also runs
    // after a skipped set-up, where resetting the null pointers does nothing.
    void TearDown() override {
        director.reset();
        window.reset();
        engine::setDiagnosticSink(nullptr);
    }
    // Draws `list` with the window's renderer and reads the frame back, as a screenshot does.
    Image drawAndRead(const engine::DrawList& list) {
        engine::Renderer& renderer = *director->platform().renderer;
        renderer.render(list, kDesign);
        std::string why;
        const std::string file = folder.file("frame.png");
        // EXPECT is needed here, since the ASSERT macros return without a value and this function
        // returns an image.
        EXPECT_TRUE(renderer.screenshot(file, &why)) << why;
        return render_test::readPicture(file);
    }
    render_test::TempFolder folder;
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<engine::Director> director;
};

TEST_F(WindowDrawTest, StepsOneFrameAtATimeUntilClosed) {
    ASSERT_TRUE(window->start(*director));
    // The height limits the picture: 400 * 1024 / 768 is 533.3, cut to 533.
    EXPECT_EQ(director->viewSize(), (engine::Size{533, 400})) << "the director's view is the letterboxed picture";
    int frames = 0;
    window->onFrame = [&](float dt) {
        ++frames;
        EXPECT_GT(dt, 0.0f);
        EXPECT_LE(dt, 0.1f);
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->step());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(director->frameCount(), 3u);
    window->close();
    // The refused step must not reach the director either, so its frame count stays at 3.
    EXPECT_FALSE(window->step()) << "a closed window steps no more";
    EXPECT_EQ(director->frameCount(), 3u);
    window->stop();
    EXPECT_FALSE(window->step()) << "nor a stopped one";
    window->setFit(Fit::Stretch);
    EXPECT_EQ(window->settings(), (engine::sdl::WindowSettings{640, 400, false, Fit::Stretch}));
}

// With frames traced, each stepped frame says it is on the screen once its present has returned,
// after its own timing line; a frame that steps nothing (the animation stopped) says nothing.
TEST_F(WindowDrawTest, TracesEachSteppedFrameAsPresentedAfterItsTimes) {
    ASSERT_TRUE(window->start(*director));
    std::vector<std::string> lines;
    director->trace().setObserver([&lines](engine::TraceCategory c, const std::string& line) {
        if (c == engine::TraceCategory::Frames) lines.push_back(line);
    });
    director->trace().enable(engine::TraceCategory::Frames);
    EXPECT_TRUE(window->step());
    EXPECT_TRUE(window->step());
    director->stopAnimation();
    EXPECT_TRUE(window->step());
    director->trace().setObserver(nullptr);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("1 step=", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "1 presented");
    EXPECT_EQ(lines[2].rfind("2 step=", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "2 presented");
    window->stop();
}

TEST_F(WindowDrawTest, DrawsStraightToTheWindowAndReadsTheFrameBack) {
    engine::Texture red;
    red.name = "red";
    red.width = red.height = 2;
    red.valid = true;
    red.version = 1;
    // Four pixels of four bytes each fill the 2 x 2 texture.
    for (int i = 0; i < 4; ++i) red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
    engine::DrawList list;
    const engine::Vertex corners[4] = {{0, 0, 0, 1}, {512, 0, 1, 1}, {512, 384, 1, 0}, {0, 384, 0, 0}};
    list.addQuad(&red, {}, corners);  // the design area's bottom-left quarter
    const Rgba black{0, 0, 0, 255}, redPixel{255, 0, 0, 255};

    // Letterboxed: the picture is 533 x 400 from x = 53, black bars beside it.
    Image frame = drawAndRead(list);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    // The quarter covers about x 53 to 319 and y 200 to 400 in the frame, whose rows run
    // downwards. The points sit a pixel or two off its edges, so a small shift of the picture
    // would show.
    EXPECT_TRUE(render_test::near(frame.at(55, 398), redPixel, 0)) << render_test::describe(frame.at(55, 398));
    EXPECT_TRUE(render_test::near(frame.at(51, 398), black, 0)) << "left bar";
    EXPECT_TRUE(render_test::near(frame.at(53 + 264, 202), redPixel, 0));
    EXPECT_TRUE(render_test::near(frame.at(53 + 268, 398), black, 0));

    // Stretched: the quarter is the window's own bottom-left quarter.
    window->setFit(Fit::Stretch);
    // The same list now fills x 0 to 320 and y 200 to 400, so (318, 202) is just inside the far
    // corner, and (322, 398) and (2, 198) are just outside.
    frame = drawAndRead(list);
    EXPECT_TRUE(render_test::near(frame.at(2, 398), redPixel, 0));
    EXPECT_TRUE(render_test::near(frame.at(318, 202), redPixel, 0));
    EXPECT_TRUE(render_test::near(frame.at(322, 398), black, 0));
    EXPECT_TRUE(render_test::near(frame.at(2, 198), black, 0));
}

}  // namespace
