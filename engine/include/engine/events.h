#pragma once
// Input: one-by-one touch listeners and key listeners, attached to nodes (Node::addTouchListener).
#include <functional>
#include "engine/math.h"

namespace engine {

constexpr int kKeyBack = 6;  // the back key's code

struct Touch {
    int id = 0;
    ViewPoint view;  // view pixels, origin at the top left
    // From a finger on a touch screen (which may be one of two in a pinch), not from the mouse.
    bool finger = false;
    ViewPoint locationInView() const { return view; }
};

// A listener whose `began` returns true claims the touch and receives its moved, ended and cancelled
// events. A swallowing listener that claims a touch hides it from every listener below it.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
};

// Key events reach every key listener of the running scene (never swallowed).
struct KeyListener {
    std::function<void(int code)> pressed;
    std::function<void(int code)> released;
};

// The mouse wheel and a drag with the right or middle button, for a picture that zooms and pans. They
// reach every view listener of the running scene (never swallowed), like keys. Points in view pixels.
struct ViewListener {
    std::function<void(ViewPoint at, float steps)> wheel;  // steps > 0: away from the player (zoom in)
    std::function<void(ViewPoint from, ViewPoint to)> pan;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
