// Where the design area shows in a window for each fit, and where a click lands in design points:
// the picture area, the input translator and the director's view conversion together, as the
// window puts them together (the director's view is the picture).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl_input.h"
#include "engine/backends/sdl_view.h"
#include "engine/director.h"
#include "support/sdl_events.h"

namespace {

using engine::sdl::Fit;
using engine::sdl::PictureArea;
using engine::sdl::pictureArea;

constexpr engine::Size kDesign{1024, 768};

TEST(PictureArea, CoversTheWindowStretchedAndKeepsTheDesignShapeLetterboxed) {
    struct Case {
        int width, height;
        Fit fit;
        PictureArea expected;
    };
    const Case cases[] = {
        {1024, 768, Fit::Stretch, {0, 0, 1024, 768}},
        {1280, 800, Fit::Stretch, {0, 0, 1280, 800}},
        {1024, 768, Fit::Letterbox, {0, 0, 1024, 768}},
        {480, 360, Fit::Letterbox, {0, 0, 480, 360}},
        {1280, 800, Fit::Letterbox, {106, 0, 1067, 800}},    // 16:10: bars left and right
        {1920, 1080, Fit::Letterbox, {240, 0, 1440, 1080}},  // 16:9
        {600, 800, Fit::Letterbox, {0, 175, 600, 450}},      // portrait: bars above and below
        {1025, 768, Fit::Letterbox, {0, 0, 1024, 768}},      // an odd spare pixel goes to the right
        {1, 1, Fit::Letterbox, {0, 0, 1, 1}},
        {0, 768, Fit::Letterbox, {}},
        {1024, 0, Fit::Stretch, {}},
    };
    for (const Case& c : cases) {
        const PictureArea got = pictureArea(c.width, c.height, kDesign, c.fit);
        EXPECT_EQ(got, c.expected) << c.width << "x" << c.height << " " << engine::sdl::fitName(c.fit) << ": got "
                                   << got.x << "," << got.y << " " << got.width << "x" << got.height;
    }
    EXPECT_EQ(pictureArea(800, 600, {0, 0}, Fit::Letterbox), PictureArea{});
}

// A page's drawing buffer may be kept at the art's size while its canvas is another shape: the bars
// must come out where the window's are once the browser stretches the buffer over the canvas.
TEST(PictureArea, OnAnOutputScaledApartFromItsWindowTheBarsFallWhereTheWindowsDo) {
    using engine::sdl::outputPictureArea;
    struct Case {
        const char* name;
        engine::Size output, window;
        Fit fit;
        PictureArea expected;
    };
    const Case cases[] = {
        {"a phone held sideways, buffer at the art's size",
         {1024, 768},
         {915, 412},
         Fit::Letterbox,
         {205, 0, 614, 768}},
        {"the same, stretched", {1024, 768}, {915, 412}, Fit::Stretch, {0, 0, 1024, 768}},
        {"twice the window's pixels each way", {2560, 1600}, {1280, 800}, Fit::Letterbox, {212, 0, 2134, 1600}},
        {"output as large as the window", {1280, 800}, {1280, 800}, Fit::Letterbox, {106, 0, 1067, 800}},
        {"no window (an offscreen surface)", {1280, 800}, {0, 0}, Fit::Letterbox, {106, 0, 1067, 800}},
    };
    for (const Case& c : cases) {
        const PictureArea got = outputPictureArea(c.output, c.window, kDesign, c.fit);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << got.x << "," << got.y << " " << got.width << "x"
                                   << got.height;
    }
}

TEST(PictureArea, FitNamesReadBack) {
    for (Fit fit : {Fit::Stretch, Fit::Letterbox}) {
        Fit read = fit == Fit::Stretch ? Fit::Letterbox : Fit::Stretch;
        EXPECT_TRUE(engine::sdl::parseFit(engine::sdl::fitName(fit), read));
        EXPECT_EQ(read, fit);
    }
    Fit untouched = Fit::Letterbox;
    EXPECT_FALSE(engine::sdl::parseFit("Stretch", untouched));
    EXPECT_FALSE(engine::sdl::parseFit("", untouched));
    EXPECT_EQ(untouched, Fit::Letterbox);
}

// Presses go through the translator to a director whose view is the picture, as in the window.
class ClickToDesign : public engine::sdl::InputSink {
public:
    ClickToDesign(int width, int height, Fit fit)
        : area(pictureArea(width, height, kDesign, fit)), director_(config()) {
        director_.setDesignResolution(kDesign);
        director_.setViewSize({static_cast<float>(area.width), static_cast<float>(area.height)});
    }
    // The design point a press at window (x, y) lands on; nullopt when it is no touch.
    std::optional<engine::Vec2> press(int x, int y) {
        landed_.reset();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        translator_.handle(e, area);
        e.type = SDL_MOUSEBUTTONUP;
        translator_.handle(e, area);
        return landed_;
    }
    // The window point a design point shows at.
    engine::ViewPoint windowPointOf(engine::Vec2 design) const {
        const engine::ViewPoint view = director_.convertToView(design);
        return {view.x + area.x, view.y + area.y};
    }
    const PictureArea area;

private:
    static engine::DirectorConfig config() {
        engine::DirectorConfig c;
        c.dataFolder = "/nonexistent-veldmoor-data";
        return c;
    }
    void touch(engine::TouchPhase phase, engine::Vec2 p) override {
        if (phase == engine::TouchPhase::Began) landed_ = director_.convertToDesign(engine::ViewPoint{p.x, p.y});
    }
    void key(int, bool) override {}
    void background() override {}
    void foreground() override {}
    void resized(int, int) override {}
    void toggleFullscreen() override {}
    void toggleFit() override {}
    void quit() override {}
    std::optional<engine::Vec2> landed_;
    engine::Director director_;
    engine::sdl::InputTranslator translator_{*this};
};

TEST(ClickToDesign, ClicksLandOnTheDesignPointShownUnderThem) {
    struct Click {
        int x, y;
        std::optional<engine::Vec2> design;  // nullopt: on a bar, no touch
    };
    struct Case {
        int width, height;
        Fit fit;
        std::vector<Click> clicks;
    };
    const std::optional<engine::Vec2> bar;
    const Case cases[] = {
        {1024, 768, Fit::Stretch, {{0, 0, {{0, 768}}}, {512, 384, {{512, 384}}}, {1023, 767, {{1023, 1}}}}},
        {1280, 800, Fit::Stretch, {{640, 400, {{512, 384}}}, {1279, 0, {{1023.2f, 768}}}, {0, 799, {{0, 0.96f}}}}},
        {1280,
         800,
         Fit::Letterbox,
         {{106, 0, {{0, 768}}},
          {640, 400, {{512.48f, 384}}},
          {1172, 799, {{1023.04f, 0.96f}}},
          {105, 400, bar},
          {1173, 400, bar},
          {0, 0, bar},
          {1279, 799, bar}}},
        {480, 360, Fit::Letterbox, {{0, 0, {{0, 768}}}, {479, 359, {{1021.87f, 2.13f}}}}},
        {600,
         800,
         Fit::Letterbox,
         {{300, 175, {{512, 768}}}, {0, 624, {{0, 1.71f}}}, {300, 174, bar}, {300, 625, bar}, {300, 0, bar}}},
        {1920,
         1080,
         Fit::Letterbox,
         {{240, 540, {{0, 384}}},
          {1679, 540, {{1023.29f, 384}}},
          {960, 0, {{512, 768}}},
          {239, 540, bar},
          {1680, 540, bar}}},
    };
    for (const Case& c : cases) {
        ClickToDesign window(c.width, c.height, c.fit);
        for (const Click& click : c.clicks) {
            const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                                      engine::sdl::fitName(c.fit) + " at " + std::to_string(click.x) + "," +
                                      std::to_string(click.y);
            const std::optional<engine::Vec2> got = window.press(click.x, click.y);
            ASSERT_EQ(got.has_value(), click.design.has_value()) << where;
            if (!got) continue;
            EXPECT_NEAR(got->x, click.design->x, 0.01) << where;
            EXPECT_NEAR(got->y, click.design->y, 0.01) << where;
            // And back: the design point is drawn under the click.
            const engine::ViewPoint back = window.windowPointOf(*got);
            EXPECT_NEAR(back.x, click.x, 1e-3) << where;
            EXPECT_NEAR(back.y, click.y, 1e-3) << where;
        }
    }
}

TEST(ClickToDesign, AReleaseOnALetterboxBarCancelsTheTouch) {
    struct Sink : engine::sdl::InputSink {
        std::vector<std::string> events;
        void touch(engine::TouchPhase phase, engine::Vec2 p) override {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(int(p.x)) + "," +
                             std::to_string(int(p.y)));
        }
        void key(int, bool) override {}
        void background() override {}
        void foreground() override {}
        void resized(int, int) override {}
        void toggleFullscreen() override {}
        void toggleFit() override {}
        void quit() override {}
    } sink;
    engine::sdl::InputTranslator translator(sink);
    const PictureArea area = pictureArea(1280, 800, kDesign, Fit::Letterbox);  // picture from x = 106
    auto mouse = [&](Uint32 type, int x, int y) { translator.handle(render_test::mouseEvent(type, x, y), area); };
    mouse(SDL_MOUSEBUTTONDOWN, 50, 400);  // on the left bar: no touch, and its release is nothing
    mouse(SDL_MOUSEMOTION, 200, 400);
    mouse(SDL_MOUSEBUTTONUP, 200, 400);
    mouse(SDL_MOUSEBUTTONDOWN, 206, 400);  // on the picture, dragged onto the bar and let go there
    mouse(SDL_MOUSEMOTION, 80, 410);
    mouse(SDL_MOUSEBUTTONUP, 80, 410);
    mouse(SDL_MOUSEBUTTONDOWN, 206, 400);
    mouse(SDL_MOUSEBUTTONUP, 1172, 799);  // let go on the picture's far corner
    EXPECT_EQ(sink.events, (std::vector<std::string>{"began 100,400", "moved -26,410", "cancelled -26,410",
                                                     "began 100,400", "ended 1066,799"}));
}

}  // namespace
