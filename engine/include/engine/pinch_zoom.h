#pragma once
// The gestures that drive a ZoomView: two fingers pinch about their midpoint and move together to pan,
// one finger drags a zoomed picture, the mouse wheel zooms about the pointer, a pan drag moves it, and
// the zoom keys ('+' and '-' about the centre, '0' back to 1).
//
// A gesture is never a tap. A touch from the mouse cannot pinch, so it is passed on at once, as it
// always was. A finger's touch is held back instead: it is a tap only if it ends without a second
// finger having come down and without having dragged the picture, and then the screen handles its
// beginning (at the point where it began) and its end together.
//
// Points are in the space the zoomed nodes' parent lives in (the screen converts touches into it).
#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/math.h"

namespace engine {

class ZoomView;

// Key codes of the zoom keys, as the desktop and the page deliver them.
constexpr int kKeyZoomIn = '+';
constexpr int kKeyZoomOut = '-';
constexpr int kKeyZoomReset = '0';

class PinchZoom {
public:
    // What the screen does with a touch event.
    enum class Verdict {
        Now,      // handle it as always
        Held,     // claim it and wait: a finger that may yet become part of a gesture
        Tap,      // (ended) a held finger was a tap: handle its beginning at heldStart(), then its end
        Gesture,  // nothing for the screen
    };

    static constexpr float kWheelStep = 1.25f;  // zoom factor per wheel step or key press
    static constexpr float kDragSlop = 12.0f;   // how far a finger moves before it drags the picture

    explicit PinchZoom(std::shared_ptr<ZoomView> view);

    Verdict began(const Touch& touch, Vec2 at);
    Verdict moved(const Touch& touch, Vec2 at);
    Verdict ended(const Touch& touch, Vec2 at);
    // A cancelled finger is forgotten (Gesture); the mouse's touch is passed on (Now).
    Verdict cancelled(const Touch& touch);
    // Where a held finger began (valid while it is held, and in its Tap verdict).
    Vec2 heldStart() const { return heldStart_; }

    void wheel(Vec2 at, float steps);
    void pan(Vec2 from, Vec2 to);
    // True when `code` was a zoom key.
    bool key(int code);
    // Back to zoom 1; every finger down is forgotten (its later events are Gesture).
    void reset();

private:
    struct Finger {
        int id = 0;
        Vec2 start;
        Vec2 now;
        bool gesture = false;  // took part in a pinch or a drag: never a tap
    };
    Finger* find(int id);
    void startPinch();
    void follow();

    std::shared_ptr<ZoomView> view_;
    std::vector<Finger> fingers_;
    Vec2 heldStart_;
    // The pinch in progress: the content under the fingers' midpoint, their distance and the zoom at
    // its start (or at the last change of fingers).
    Vec2 anchorContent_;
    float anchorDistance_ = 0;
    float anchorZoom_ = 1;
};

}  // namespace engine
