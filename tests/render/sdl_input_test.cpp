// SDL events to engine input, fed as hand-made events (no display needed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl_input.h"
#include "support/sdl_events.h"

namespace {

using engine::TouchPhase;

// An 800 x 600 window with the picture stretched over all of it.
constexpr engine::sdl::PictureArea kWholeWindow{0, 0, 800, 600};

class RecordingSink : public engine::sdl::InputSink {
public:
    std::vector<std::string> events;
    void touch(TouchPhase phase, engine::Vec2 p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    void key(int code, bool pressed) override {
        events.push_back("key " + std::to_string(code) + (pressed ? " down" : " up"));
    }
    void background() override { events.push_back("background"); }
    void foreground() override { events.push_back("foreground"); }
    void resized(int w, int h) override { events.push_back("resized " + std::to_string(w) + "x" + std::to_string(h)); }
    void toggleFullscreen() override { events.push_back("fullscreen"); }
    void toggleFit() override { events.push_back("fit"); }
    void quit() override { events.push_back("quit"); }
};

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return render_test::mouseEvent(type, x, y, button);
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 which, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

class InputTranslatorTest : public ::testing::Test {
protected:
    void feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) translator.handle(e, kWholeWindow);
    }
    RecordingSink sink;
    engine::sdl::InputTranslator translator{sink};
};

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

TEST(InputTranslator, TranslatesEventSequences) {
    const Case cases[] = {
        {"press, drag and release are one touch",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 15, 25), mouse(SDL_MOUSEBUTTONUP, 30, 40)},
         {"began 10,20", "moved 15,25", "ended 30,40"}},
        {"moving without a press is no touch", {mouse(SDL_MOUSEMOTION, 5, 5)}, {}},
        {"a release outside the window cancels",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEBUTTONUP, 900, 40)},
         {"began 10,20", "cancelled 900,40"}},
        {"a release on the far edge is outside",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEBUTTONUP, 10, 600)},
         {"began 10,20", "cancelled 10,600"}},
        {"other buttons are no touch",
         {mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
         {}},
        {"escape and backspace are the back key",
         {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
          keyEvent(SDL_KEYUP, SDLK_BACKSPACE)},
         {"key 6 down", "key 6 up", "key 6 down", "key 6 up"}},
        {"held keys repeat nothing and other keys are ignored",
         {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), keyEvent(SDL_KEYDOWN, SDLK_a)},
         {"key 6 down"}},
        {"a back key released without its press here is no back key",
         {keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), keyEvent(SDL_KEYUP, SDLK_ESCAPE),
          keyEvent(SDL_KEYUP, SDLK_BACKSPACE)},
         {"key 6 down", "key 6 up"}},
        {"a back key held while going to the background ends there",
         {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), keyEvent(SDL_KEYUP, SDLK_ESCAPE)},
         {"key 6 down", "background", "foreground"}},
        {"F11 toggles full screen", {keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYUP, SDLK_F11)}, {"fullscreen"}},
        {"F10 switches the fit, cancelling a held touch first",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), keyEvent(SDL_KEYDOWN, SDLK_F10), keyEvent(SDL_KEYUP, SDLK_F10),
          mouse(SDL_MOUSEBUTTONUP, 10, 20)},
         {"began 10,20", "cancelled 10,20", "fit"}},
        {"minimised then restored",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"background", "foreground"}},
        {"hidden then shown (a browser tab put away and back)",
         {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)},
         {"background", "foreground"}},
        {"hidden while minimised stays in the background until both end",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_SHOWN)},
         {"background", "foreground"}},
        {"focus lost while minimised goes to the background once",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"background", "foreground"}},
        {"going to the background cancels a held touch",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          mouse(SDL_MOUSEBUTTONUP, 10, 20)},
         {"began 10,20", "cancelled 10,20", "background"}},
        {"a resize reports the new size", {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)}, {"resized 640x480"}},
    };
    for (const Case& c : cases) {
        RecordingSink fresh;
        engine::sdl::InputTranslator t(fresh);
        for (const SDL_Event& e : c.events) t.handle(e, kWholeWindow);
        EXPECT_EQ(fresh.events, c.expected) << c.name;
    }
}

TEST_F(InputTranslatorTest, BlockingCancelsTheTouchAndHoldsInputBack) {
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    translator.setBlocked(true);
    feed({mouse(SDL_MOUSEMOTION, 11, 21), mouse(SDL_MOUSEBUTTONUP, 11, 21), mouse(SDL_MOUSEBUTTONDOWN, 12, 22),
          keyEvent(SDL_KEYUP, SDLK_ESCAPE)});
    translator.setBlocked(false);
    feed({mouse(SDL_MOUSEBUTTONDOWN, 13, 23)});
    EXPECT_EQ(sink.events, (std::vector<std::string>{"began 10,20", "cancelled 10,20", "began 13,23"}));
}

TEST_F(InputTranslatorTest, ABackKeyPressedWhileBlockedDoesNotActOnItsRelease) {
    translator.setBlocked(true);
    feed({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
    translator.setBlocked(false);
    feed({keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_EQ(sink.events, (std::vector<std::string>{"key 6 down", "key 6 up"}));
}

TEST_F(InputTranslatorTest, ReportsWhetherTheWindowIsInTheBackground) {
    EXPECT_FALSE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(translator.inBackground());
}

// A prompt covering the window sends the game to the background; the tab hidden meanwhile keeps it
// there until both have ended.
TEST_F(InputTranslatorTest, ACoveredWindowIsInTheBackgroundUntilUncoveredAndShown) {
    translator.setCovered(true);
    feed({windowEvent(SDL_WINDOWEVENT_HIDDEN)});
    translator.setCovered(false);
    EXPECT_TRUE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_FALSE(translator.inBackground());
    EXPECT_EQ(sink.events, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
