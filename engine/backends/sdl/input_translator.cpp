// SDL events to engine input. One touch (id 0) follows the left mouse button; each finger on a touch
// screen is a touch of its own (ids 1 and up), and the mouse events SDL makes up from fingers are
// left out.
#include "engine/backends/sdl_input.h"

#include <iterator>

#include "engine/pinch_zoom.h"

namespace engine::sdl {
namespace {

// A key's position here is also its index in backHeld_, which has three entries, so a key added to
// this list needs a longer array there.
constexpr SDL_Keycode kBackKeys[] = {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK};

// The index of a back key in kBackKeys, or -1.
int backKeyIndex(SDL_Keycode k) {
    for (int i = 0; i < static_cast<int>(std::size(kBackKeys)); ++i)
        if (kBackKeys[i] == k) return i;
    return -1;
}

// A mouse position relative to the picture's top left.
Vec2 onPicture(int x, int y, const PictureArea& picture) {
    // The result is negative or past the picture's size for a position outside it: with the
    // picture at x 128, a mouse at x 100 gives -28. Callers that care test it with inside().
    return {static_cast<float>(x - picture.x), static_cast<float>(y - picture.y)};
}

// Takes a point already relative to the picture, unlike PictureArea::contains(), which takes
// window units. Right and bottom edges are outside: at width 1024, x 1023 is in and 1024 is out,
// and an empty picture contains nothing.
bool inside(Vec2 p, const PictureArea& picture) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(picture.width) && p.y < static_cast<float>(picture.height);
}

// The zoom key a key stands for, or 0.
int zoomKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_PLUS:
        case SDLK_EQUALS:  // '+' without Shift on most layouts
        case SDLK_KP_PLUS: return kKeyZoomIn;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return kKeyZoomOut;
        case SDLK_0:
        case SDLK_KP_0: return kKeyZoomReset;
        default: return 0;
    }
}

}  // namespace

// Blocking and the picture's edges are checked where a touch, finger or pan starts. Moves and
// releases check only that something is in progress, which suffices because setBlocked() cancels
// whatever is held when blocking begins.
void InputTranslator::handle(const SDL_Event& event, const PictureArea& picture, Size window) {
    switch (event.type) {
        case SDL_QUIT: sink_.quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: sink_.uploadsLost(); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, picture, window); break;
        case SDL_MOUSEWHEEL: {
            if (blocked_ || event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float steps = event.wheel.preciseY;
            // SDL negates the amounts when the direction is flipped, so turning the sign back
            // gives the sink one meaning for positive steps.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            const Vec2 at = onPicture(event.wheel.mouseX, event.wheel.mouseY, picture);
            if (steps != 0 && inside(at, picture)) sink_.wheel(at, steps);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as one
            if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                if (blocked_) break;
                lastPan_ = onPicture(event.button.x, event.button.y, picture);
                // A drag that starts on a bar never pans, while one that starts on the picture
                // goes on panning after it leaves.
                panning_ = inside(lastPan_, picture);
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT || blocked_ || touching_) break;
            lastTouch_ = onPicture(event.button.x, event.button.y, picture);
            if (!inside(lastTouch_, picture)) break;  // a letterbox bar
            touching_ = true;
            sink_.touch(TouchPhase::Began, lastTouch_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // A pan and a left-button touch can be held together, and one motion event then
            // reports both. Each pan step starts where the last ended: (100, 50) to (110, 50),
            // then (110, 50) onwards.
            if (panning_) {
                const Vec2 now = onPicture(event.motion.x, event.motion.y, picture);
                sink_.pan(lastPan_, now);
                lastPan_ = now;
            }
            if (!touching_) break;
            lastTouch_ = onPicture(event.motion.x, event.motion.y, picture);
            sink_.touch(TouchPhase::Moved, lastTouch_);
            break;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                panning_ = false;
                break;
            }
            // A release is passed on only for a touch that began and was not cancelled since, so
            // the sink gets one ending for each Began.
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
            // The window's own keys come before the test of blocked_, so they keep working while
            // the game gets no input.
            if (pressed && event.key.keysym.sym == SDLK_F11) {
                sink_.toggleFullscreen();
                break;
            }
            if (pressed && event.key.keysym.sym == SDLK_F3) {
                sink_.toggleStats();
                break;
            }
            if (pressed && event.key.keysym.sym == SDLK_F10) {
                cancelTouch();  // the picture moves under a held touch
                sink_.toggleFit();
                break;
            }
            // Releases of F3, F10 and F11 also end up here and are dropped. The key codes of F1 to
            // F12 are consecutive, so F5 gives 4 + 1 = 5.
            if (event.key.keysym.sym >= SDLK_F1 && event.key.keysym.sym <= SDLK_F12) {
                if (pressed) sink_.functionKey(static_cast<int>(event.key.keysym.sym - SDLK_F1) + 1);
                break;
            }
            if (const int zoom = zoomKey(event.key.keysym.sym); zoom != 0) {
                if (!blocked_) sink_.key(zoom, pressed);
                break;
            }
            const int back = backKeyIndex(event.key.keysym.sym);
            if (back < 0) break;
            // Forgetting the press here means that a key held across the blocked time, if it
            // repeats no event, still ends normally, but a press or release seen while blocked
            // leaves no later release to deliver.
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

void InputTranslator::handleFinger(const SDL_TouchFingerEvent& e, const PictureArea& picture, Size window) {
    // SDL gives a finger's place as a fraction of the window. With a window 1280 wide and the
    // picture at x 128, 0.5 becomes 640 - 128 = 512.
    if (window.width <= 0 || window.height <= 0)
        window = {static_cast<float>(picture.x + picture.width), static_cast<float>(picture.y + picture.height)};
    const Vec2 at{e.x * window.width - static_cast<float>(picture.x),
                  e.y * window.height - static_cast<float>(picture.y)};
    int slot = -1;
    // Only slots that are down are compared, since a lifted finger's slot keeps its old SDL id.
    for (int i = 0; i < kMostFingers; ++i)
        if (fingers_[i].down && fingers_[i].sdlId == e.fingerId) slot = i;
    if (e.type == SDL_FINGERDOWN) {
        if (slot >= 0 || blocked_ || !inside(at, picture)) return;  // a letterbox bar
        // The lowest free slot is taken, so ids are reused: with fingers 1 and 2 down, lifting 1
        // makes the next finger 1 again.
        for (int i = 0; i < kMostFingers && slot < 0; ++i)
            if (!fingers_[i].down) slot = i;
        if (slot < 0) return;  // more fingers than anyone plays with
        fingers_[slot] = {true, e.fingerId, at};
        sink_.finger(TouchPhase::Began, slot + 1, at);
        return;
    }
    // A finger refused at its press, or cancelled since, has no slot, so its moves and release are
    // ignored until it is pressed anew.
    if (slot < 0) return;
    fingers_[slot].last = at;
    if (e.type == SDL_FINGERMOTION) {
        sink_.finger(TouchPhase::Moved, slot + 1, at);
        return;
    }
    fingers_[slot].down = false;
    sink_.finger(inside(at, picture) ? TouchPhase::Ended : TouchPhase::Cancelled, slot + 1, at);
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
    const bool away = minimised_ || hidden_ || !focused_ || covered_;
    // Only changes are reported. Minimising and then losing focus gives one background(), and
    // foreground() waits until all four conditions have cleared.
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

void InputTranslator::setCovered(bool covered) {
    covered_ = covered;
    updateBackground();
}

void InputTranslator::setBlocked(bool blocked) {
    // Runs only on the change to blocked; repeated calls with true cancel nothing further.
    if (blocked && !blocked_) cancelTouch();
    blocked_ = blocked;
}

// Does nothing when nothing is held, so callers need not check first. Each state is cleared before
// the sink is told, so a sink that calls back into here does not get the same cancel twice. The
// last known position is sent, as no event supplies one.
void InputTranslator::cancelTouch() {
    panning_ = false;
    for (int i = 0; i < kMostFingers; ++i) {
        if (!fingers_[i].down) continue;
        fingers_[i].down = false;
        sink_.finger(TouchPhase::Cancelled, i + 1, fingers_[i].last);
    }
    if (!touching_) return;
    touching_ = false;
    sink_.touch(TouchPhase::Cancelled, lastTouch_);
}

}  // namespace engine::sdl
