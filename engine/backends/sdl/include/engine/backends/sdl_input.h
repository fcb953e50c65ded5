#pragma once
// Translates SDL events into engine input: the mouse as the one touch, fingers on a touch screen as
// touches of their own, the wheel and a right- or middle-button drag as zoom and pan, Escape and
// Backspace as the back key, '+', '-' and '0' as the zoom keys, window state as the application's
// background and foreground. Kept apart from the window so
// that tests feed it events without a display.
#include <SDL.h>

#include "engine/backends/sdl_view.h"
#include "engine/events.h"
#include "engine/math.h"

namespace engine::sdl {

// Where translated input goes (the window forwards it to the director and the application).
class InputSink {
public:
    virtual ~InputSink() = default;
    // `viewPixels`: from the top left of the picture, in window units.
    virtual void touch(TouchPhase phase, Vec2 viewPixels) = 0;
    // A finger on a touch screen (`id` 1 and up, while it is down), the wheel and a pan drag; a sink
    // with no picture to zoom may leave them out.
    virtual void finger(TouchPhase /*phase*/, int /*id*/, Vec2 /*viewPixels*/) {}
    virtual void wheel(Vec2 /*viewPixels*/, float /*steps*/) {}
    virtual void pan(Vec2 /*fromViewPixels*/, Vec2 /*toViewPixels*/) {}
    virtual void key(int code, bool pressed) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void resized(int width, int height) = 0;
    virtual void toggleFullscreen() = 0;
    virtual void toggleFit() = 0;
    virtual void toggleStats() {}
    // A function key the window keeps no meaning for (F1 to F12 but F3, F10 and F11), pressed.
    virtual void functionKey(int /*number*/) {}
    virtual void quit() = 0;
    // The renderer lost its textures (a lost GPU context, a reset device).
    virtual void uploadsLost() {}
};

class InputTranslator {
public:
    explicit InputTranslator(InputSink& sink) : sink_(sink) {}
    // `picture`: where the design area shows, in the units of the mouse coordinates. The picture is
    // the touch surface: a press outside it is no touch, a release outside it cancels the touch.
    // `window`: the window's size in those units, which fingers' places are fractions of (empty:
    // the picture's right and bottom edges).
    void handle(const SDL_Event& event, const PictureArea& picture, Size window = {});
    // While blocked no touch or key reaches the game; blocking cancels a touch in progress.
    void setBlocked(bool blocked);
    bool touching() const { return touching_; }
    // While covered (a page's prompt over the window) the application is in the background, as
    // when the window is hidden.
    void setCovered(bool covered);
    // True from going to the background (minimised, hidden, unfocused or covered) until coming back.
    bool inBackground() const { return inBackground_; }

    static constexpr int kMostFingers = 10;

private:
    void handleWindowEvent(const SDL_WindowEvent& e);
    void handleFinger(const SDL_TouchFingerEvent& e, const PictureArea& picture, Size window);
    void cancelTouch();
    void updateBackground();
    InputSink& sink_;
    bool touching_ = false;
    Vec2 lastTouch_;
    // Fingers down, by the engine id (index + 1) they were given.
    struct FingerDown {
        bool down = false;
        SDL_FingerID sdlId = 0;
        Vec2 last;
    };
    FingerDown fingers_[kMostFingers];
    bool panning_ = false;  // a right- or middle-button drag
    Vec2 lastPan_;
    // A back key's release reaches the game only after its press did: a press made elsewhere
    // (another window, or while blocked) does not end in a back key here.
    bool backHeld_[3] = {false, false, false};
    bool blocked_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool focused_ = true;
    bool covered_ = false;
    bool inBackground_ = false;
};

}  // namespace engine::sdl
