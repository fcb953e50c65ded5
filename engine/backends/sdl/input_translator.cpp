// SDL events to engine input. One touch (id 0) follows the left mouse button.
#include "engine/backends/sdl_input.h"

#include <iterator>

namespace engine::sdl {
namespace {

constexpr SDL_Keycode kBackKeys[] = {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK};

// The index of a back key in kBackKeys, or -1.
int backKeyIndex(SDL_Keycode k) {
    for (int i = 0; i < static_cast<int>(std::size(kBackKeys)); ++i)
        if (kBackKeys[i] == k) return i;
    return -1;
}

// A mouse position relative to the picture's top left.
Vec2 onPicture(int x, int y, const PictureArea& picture) {
    return {static_cast<float>(x - picture.x), static_cast<float>(y - picture.y)};
}

bool inside(Vec2 p, const PictureArea& picture) {
    return p.x >= 0 && p.y >= 0 && p.x < picture.width && p.y < picture.height;
}

}  // namespace

void InputTranslator::handle(const SDL_Event& event, const PictureArea& picture) {
    switch (event.type) {
        case SDL_QUIT: sink_.quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: sink_.uploadsLost(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || blocked_ || touching_) break;
            lastTouch_ = onPicture(event.button.x, event.button.y, picture);
            if (!inside(lastTouch_, picture)) break;  // a letterbox bar
            touching_ = true;
            sink_.touch(TouchPhase::Began, lastTouch_);
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            lastTouch_ = onPicture(event.motion.x, event.motion.y, picture);
            sink_.touch(TouchPhase::Moved, lastTouch_);
            break;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            lastTouch_ = onPicture(event.button.x, event.button.y, picture);
            // The mouse is captured while pressed, so a release can lie outside the window.
            sink_.touch(inside(lastTouch_, picture) ? TouchPhase::Ended : TouchPhase::Cancelled, lastTouch_);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = event.type == SDL_KEYDOWN;
            if (event.key.repeat) break;
            if (pressed && event.key.keysym.sym == SDLK_F11) {
                sink_.toggleFullscreen();
                break;
            }
            if (pressed && event.key.keysym.sym == SDLK_F10) {
                cancelTouch();  // the picture moves under a held touch
                sink_.toggleFit();
                break;
            }
            const int back = backKeyIndex(event.key.keysym.sym);
            if (back < 0) break;
            if (blocked_) {
                backHeld_[back] = false;
                break;
            }
            if (!pressed && !backHeld_[back]) break;
            backHeld_[back] = pressed;
            sink_.key(kKeyBack, pressed);
            break;
        }
        default: break;
    }
}

void InputTranslator::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: sink_.resized(e.data1, e.data2); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:  // a browser sends this when its tab is put away
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: return;
    }
    updateBackground();
}

void InputTranslator::updateBackground() {
    const bool away = minimised_ || hidden_ || !focused_;
    if (away == inBackground_) return;
    inBackground_ = away;
    if (away) {
        cancelTouch();  // the press will never see its release
        for (bool& held : backHeld_) held = false;
        sink_.background();
    } else {
        sink_.foreground();
    }
}

void InputTranslator::setBlocked(bool blocked) {
    if (blocked && !blocked_) cancelTouch();
    blocked_ = blocked;
}

void InputTranslator::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    sink_.touch(TouchPhase::Cancelled, lastTouch_);
}

}  // namespace engine::sdl
