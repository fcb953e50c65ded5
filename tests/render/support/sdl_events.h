#pragma once
// SDL events as the window would receive them, for feeding the input translator directly.
#include <SDL.h>

namespace render_test {

// A mouse event: a motion, or a press or release of `button`, at window pixel (x, y).
inline SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

}  // namespace render_test
