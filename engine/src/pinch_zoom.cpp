// The zoom gestures. While fingers move, the content point that was under their midpoint when the
// gesture (or its latest change of fingers) began stays under their midpoint, and the zoom follows the
// ratio of their distance to the distance then: one rule gives pinch, pan and both at once.
#include "engine/pinch_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/zoom_view.h"

namespace engine {
namespace {

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

PinchZoom::PinchZoom(std::shared_ptr<ZoomView> view) : view_(std::move(view)) {}

PinchZoom::Finger* PinchZoom::find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

PinchZoom::Verdict PinchZoom::began(const Touch& touch, Vec2 at) {
    if (!touch.finger) return Verdict::Now;
    if (Finger* again = find(touch.id))
        *again = {touch.id, at, at, true};  // its end was lost
    else
        fingers_.push_back({touch.id, at, at, false});
    heldStart_ = at;
    if (fingers_.size() >= 2) {
        for (Finger& f : fingers_) f.gesture = true;
        startPinch();
        return Verdict::Gesture;
    }
    return Verdict::Held;
}

PinchZoom::Verdict PinchZoom::moved(const Touch& touch, Vec2 at) {
    if (!touch.finger) return Verdict::Now;
    Finger* f = find(touch.id);
    if (!f) return Verdict::Gesture;
    if (!f->gesture) {
        // One finger drags only a zoomed picture; at zoom 1 it stays a tap wherever it goes.
        if (view_->zoom() <= 1.0f || distance(f->start, at) < kDragSlop) {
            f->now = at;
            return Verdict::Held;
        }
        f->gesture = true;
        f->now = f->start;  // the picture follows the finger from where it landed
        startPinch();
    }
    f->now = at;
    follow();
    return Verdict::Gesture;
}

PinchZoom::Verdict PinchZoom::ended(const Touch& touch, Vec2 at) {
    if (!touch.finger) return Verdict::Now;
    Finger* f = find(touch.id);
    if (!f) return Verdict::Gesture;  // forgotten at a reset
    const bool tap = !f->gesture;
    if (tap) heldStart_ = f->start;
    f->now = at;
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == touch.id; });
    if (!fingers_.empty()) startPinch();  // the fingers left carry on from where they are
    return tap ? Verdict::Tap : Verdict::Gesture;
}

PinchZoom::Verdict PinchZoom::cancelled(const Touch& touch) {
    if (!touch.finger) return Verdict::Now;
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == touch.id; });
    if (!fingers_.empty()) startPinch();
    return Verdict::Gesture;
}

void PinchZoom::startPinch() {
    if (fingers_.empty()) return;
    Vec2 mid;
    for (const Finger& f : fingers_) mid = mid + f.now;
    mid = mid * (1.0f / static_cast<float>(fingers_.size()));
    anchorContent_ = view_->toContent(mid);
    anchorDistance_ = fingers_.size() >= 2 ? distance(fingers_[0].now, fingers_[1].now) : 0.0f;
    anchorZoom_ = view_->zoom();
}

void PinchZoom::follow() {
    if (fingers_.empty()) return;
    if (fingers_.size() == 1) {
        view_->place(anchorContent_, fingers_[0].now, anchorZoom_);
        return;
    }
    // Two fingers steer; a third only rests on the glass.
    const Vec2 a = fingers_[0].now, b = fingers_[1].now;
    const Vec2 mid = (a + b) * 0.5f;
    const float zoom = anchorDistance_ > 0 ? anchorZoom_ * distance(a, b) / anchorDistance_ : anchorZoom_;
    view_->place(anchorContent_, mid, zoom);
}

void PinchZoom::wheel(Vec2 at, float steps) {
    if (!(std::abs(steps) < 100.0f)) return;  // no step count a wheel can send (or NaN)
    view_->zoomAbout(at, view_->zoom() * std::pow(kWheelStep, steps));
    startPinch();
}

void PinchZoom::pan(Vec2 from, Vec2 to) {
    view_->panBy(to - from);
    startPinch();
}

bool PinchZoom::key(int code) {
    const Size area = view_->area();
    const Vec2 centre{area.width / 2, area.height / 2};
    switch (code) {
        case kKeyZoomIn: view_->zoomAbout(centre, view_->zoom() * kWheelStep); break;
        case kKeyZoomOut: view_->zoomAbout(centre, view_->zoom() / kWheelStep); break;
        case kKeyZoomReset: view_->reset(); break;
        default: return false;
    }
    startPinch();
    return true;
}

void PinchZoom::reset() {
    view_->reset();
    fingers_.clear();
}

}  // namespace engine
