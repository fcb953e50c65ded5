#pragma once
// Translates SDL events into engine input: the mouse as the one touch, Escape and Backspace as the back
// key, window state as the application's background and foreground. Kept apart from the window so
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
    virtual void key(int code, bool pressed) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void resized(int width, int height) = 0;
    virtual void toggleFullscreen() = 0;
    virtual void toggleFit() = 0;
    virtual void quit() = 0;
    // The renderer lost its textures (a lost GPU context, a reset device).
    virtual void uploadsLost() {}
};

class InputTranslator {
public:
    explicit InputTranslator(InputSink& sink) : sink_(sink) {}
    // `picture`: where the design area shows, in the units of the mouse coordinates. The picture is
    // the touch surface: a press outside it is no touch, a release outside it cancels the touch.
    void handle(const SDL_Event& event, const PictureArea& picture);
    // While blocked no touch or key reaches the game; blocking cancels a touch in progress.
    void setBlocked(bool blocked);
    bool touching() const { return touching_; }
    // True from going to the background (minimised, hidden or unfocused) until coming back.
    bool inBackground() const { return inBackground_; }

private:
    void handleWindowEvent(const SDL_WindowEvent& e);
    void cancelTouch();
    void updateBackground();
    InputSink& sink_;
    bool touching_ = false;
    Vec2 lastTouch_;
    // A back key's release reaches the game only after its press did: a press made elsewhere
    // (another window, or while blocked) does not end in a back key here.
    bool backHeld_[3] = {false, false, false};
    bool blocked_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool focused_ = true;
    bool inBackground_ = false;
};

}  // namespace engine::sdl
