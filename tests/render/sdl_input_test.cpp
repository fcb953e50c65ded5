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

// Stands in for the game's side of the input and turns each call into a line of text, in the order
// the calls come. A test can then compare a whole run with a plain list of strings, so a call too
// many, a missing one or a swapped pair shows up as a difference.
class RecordingSink : public engine::sdl::InputSink {
public:
    std::vector<std::string> events;
    // The phase is the index into the names, so they must stay in the order of the enum's values,
    // and a phase added after the fourth would read past the end. Positions are cut to whole
    // numbers, not rounded: 479.9 would print as 479.
    void touch(TouchPhase phase, engine::Vec2 p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    void key(int code, bool pressed) override {
        events.push_back("key " + std::to_string(code) + (pressed ? " down" : " up"));
    }
    // The id written here is the translator's own small number, not SDL's finger id: in the
    // two-finger case below, SDL's 77 and 91 arrive as 1 and 2.
    void finger(TouchPhase phase, int id, engine::Vec2 p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        events.push_back("finger " + std::to_string(id) + " " + names[static_cast<int>(phase)] + " " +
                         std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    // The cut to a whole number keeps the sign but loses part steps: 0.5 would be recorded as 0,
    // so cases should use whole steps.
    void wheel(engine::Vec2 p, float steps) override {
        events.push_back("wheel " + std::to_string(int(steps)) + " at " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    // Both ends are recorded, which lets a case check that each pan starts where the one before it
    // ended.
    void pan(engine::Vec2 from, engine::Vec2 to) override {
        events.push_back("pan " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + " to " +
                         std::to_string(int(to.x)) + "," + std::to_string(int(to.y)));
    }
    void background() override { events.push_back("background"); }
    void foreground() override { events.push_back("foreground"); }
    void resized(int w, int h) override { events.push_back("resized " + std::to_string(w) + "x" + std::to_string(h)); }
    void toggleFullscreen() override { events.push_back("fullscreen"); }
    void toggleFit() override { events.push_back("fit"); }
    void toggleStats() override { events.push_back("stats"); }
    void functionKey(int number) override { events.push_back("F" + std::to_string(number)); }
    void quit() override { events.push_back("quit"); }
};

// The left button is the default because it is the one that makes a touch; cases name a button
// only for right and middle.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return render_test::mouseEvent(type, x, y, button);
}

// A finger at a fraction of the 800 x 600 window.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as 0 to 1 across the window, unlike the mouse's pixels. In the
    // 800 x 600 window, 0.25 and 0.1 come out as 200,60.
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

// What SDL makes up from a finger: a mouse event from SDL_TOUCH_MOUSEID.
SDL_Event fromFinger(SDL_Event e) {
    // SDL_Event is a union, and the mouse button and motion events keep their source in the same
    // place, so this one write marks presses, releases and moves alike.
    e.button.which = SDL_TOUCH_MOUSEID;
    return e;
}

SDL_Event wheelEvent(float steps, int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = steps;
    // The whole-number field drops any part step, while the precise one above keeps it; both are
    // filled, as in an event from SDL itself.
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    // Flipped means that SDL reports the amount with its sign turned round. One step marked as
    // flipped is therefore expected to reach the sink as -1.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    // SDL marks the further key-down events of a held key this way; a second Escape press with
    // this set must add no second "key 6 down".
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The two numbers matter only to a size change, where they are the new width and height; the other
// window events here leave them at 0.
SDL_Event windowEvent(Uint8 which, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// For tests that must call the translator between events, for example to block it, which a plain
// list of events can't express.
class InputTranslatorTest : public ::testing::Test {
protected:
    void feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) translator.handle(e, kWholeWindow);
    }
    // Declared before the translator, which is built on it and calls it later: members are built
    // in this order and destroyed in reverse, so the sink outlives its user.
    RecordingSink sink;
    engine::sdl::InputTranslator translator{sink};
};

// An empty expected list is a real check: the events must cause no call at all.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

TEST(InputTranslator, TranslatesEventSequences) {
    // The window covers x 0 to 799 and y 0 to 599, so a release at y 600 is already outside and
    // cancels. Back keys need their own press before a release counts, while the zoom keys are
    // reported from a release alone.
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
        {"F3 shows or hides the frame statistics",
         {keyEvent(SDL_KEYDOWN, SDLK_F3), keyEvent(SDL_KEYUP, SDLK_F3)},
         {"stats"}},
        {"the other function keys go to the front end once, as they are pressed, and are no back key",
         {keyEvent(SDL_KEYDOWN, SDLK_F2), keyEvent(SDL_KEYUP, SDLK_F2), keyEvent(SDL_KEYDOWN, SDLK_F4),
          keyEvent(SDL_KEYUP, SDLK_F4), keyEvent(SDL_KEYDOWN, SDLK_F12)},
         {"F2", "F4", "F12"}},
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
        {"two fingers are two touches of their own, at their place in the window",
         {fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f), fingerEvent(SDL_FINGERDOWN, 91, 0.25f, 0.1f),
          fingerEvent(SDL_FINGERMOTION, 77, 0.6f, 0.5f), fingerEvent(SDL_FINGERUP, 91, 0.25f, 0.1f),
          fingerEvent(SDL_FINGERUP, 77, 0.6f, 0.5f)},
         {"finger 1 began 400,300", "finger 2 began 200,60", "finger 1 moved 480,300", "finger 2 ended 200,60",
          "finger 1 ended 480,300"}},
        {"the mouse events SDL makes up from a finger are left out",
         {fromFinger(mouse(SDL_MOUSEBUTTONDOWN, 10, 20)), fromFinger(mouse(SDL_MOUSEMOTION, 15, 25)),
          fromFinger(mouse(SDL_MOUSEBUTTONUP, 30, 40))},
         {}},
        {"the wheel zooms at the pointer, flipped wheels the same way",
         {wheelEvent(2, 100, 50), wheelEvent(1, 100, 50, true)},
         {"wheel 2 at 100,50", "wheel -1 at 100,50"}},
        {"a right or middle drag pans",
         {mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEMOTION, 120, 90),
          mouse(SDL_MOUSEMOTION, 130, 80), mouse(SDL_MOUSEBUTTONUP, 130, 80, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEMOTION, 200, 200), mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE),
          mouse(SDL_MOUSEMOTION, 20, 10)},
         {"pan 100,100 to 120,90", "pan 120,90 to 130,80", "pan 10,10 to 20,10"}},
        {"plus, equals, minus and zero are the zoom keys",
         {keyEvent(SDL_KEYUP, SDLK_EQUALS), keyEvent(SDL_KEYUP, SDLK_KP_PLUS), keyEvent(SDL_KEYUP, SDLK_MINUS),
          keyEvent(SDL_KEYUP, SDLK_0)},
         {"key 43 up", "key 43 up", "key 45 up", "key 48 up"}},
        {"going to the background cancels the fingers down",
         {fingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          fingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {"finger 1 began 400,300", "finger 1 cancelled 400,300", "background"}},
    };
    for (const Case& c : cases) {
        // A new sink and translator for each case, since some end with something still held: the
        // pan case never releases the middle button, and another leaves Escape down. Finger
        // numbers also start again at 1.
        RecordingSink fresh;
        engine::sdl::InputTranslator t(fresh);
        for (const SDL_Event& e : c.events) t.handle(e, kWholeWindow);
        // An EXPECT, so that one failing case doesn't hide the results of those after it.
        EXPECT_EQ(fresh.events, c.expected) << c.name;
    }
}

TEST_F(InputTranslatorTest, BlockingCancelsTheTouchAndHoldsInputBack) {
    feed({mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // Blocking itself ends the held touch, at its last known place: the cancel is expected at
    // 10,20, not at the 11,21 of the move that follows.
    translator.setBlocked(true);
    feed({mouse(SDL_MOUSEMOTION, 11, 21), mouse(SDL_MOUSEBUTTONUP, 11, 21), mouse(SDL_MOUSEBUTTONDOWN, 12, 22),
          keyEvent(SDL_KEYUP, SDLK_ESCAPE)});
    translator.setBlocked(false);
    // The press at 12,22 made during the block isn't replayed afterwards; only this new one begins
    // a touch.
    feed({mouse(SDL_MOUSEBUTTONDOWN, 13, 23)});
    EXPECT_EQ(sink.events, (std::vector<std::string>{"began 10,20", "cancelled 10,20", "began 13,23"}));
}

TEST_F(InputTranslatorTest, ABackKeyPressedWhileBlockedDoesNotActOnItsRelease) {
    translator.setBlocked(true);
    feed({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
    translator.setBlocked(false);
    // The first release belongs to the press swallowed by the block and must give nothing. The
    // full press and release after it show that the key works again, so just two lines are
    // expected.
    feed({keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_EQ(sink.events, (std::vector<std::string>{"key 6 down", "key 6 up"}));
}

TEST_F(InputTranslatorTest, ReportsWhetherTheWindowIsInTheBackground) {
    EXPECT_FALSE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(translator.inBackground());
    // Losing the focus is enough by itself, without the window being minimised.
    feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(translator.inBackground());
}

// A prompt covering the window sends the game to the background; the tab hidden meanwhile keeps it
// there until both have ended.
TEST_F(InputTranslatorTest, ACoveredWindowIsInTheBackgroundUntilUncoveredAndShown) {
    translator.setCovered(true);
    feed({windowEvent(SDL_WINDOWEVENT_HIDDEN)});
    // Uncovering removes only one of the two reasons; the hidden window still holds the game back
    // until it is shown.
    translator.setCovered(false);
    EXPECT_TRUE(translator.inBackground());
    feed({windowEvent(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_FALSE(translator.inBackground());
    // Two overlapping reasons still make a single pair: the second adds no "background", and the
    // first to end brings no "foreground".
    EXPECT_EQ(sink.events, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
