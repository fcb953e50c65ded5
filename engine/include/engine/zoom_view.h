#pragma once
// A zoom and pan over a picture that fills an area (the design area by default): what several nodes
// look through when a player zooms in on them. The picture is drawn at `zoom` times its size and
// shifted by `offset`; the view is always held so that the picture still covers the whole area, so
// at zoom 1 nothing moves at all.
//
//   drawn = content * zoom + offset        content = (drawn - offset) / zoom
#include "engine/math.h"

namespace engine {

class ZoomView {
public:
    static constexpr float kLeast = 1.0f;
    static constexpr float kMost = 3.0f;

    explicit ZoomView(Size area = {1024.0f, 768.0f}) : area_(area) {}

    float zoom() const { return zoom_; }
    Vec2 offset() const { return offset_; }
    Size area() const { return area_; }
    bool isIdentity() const { return zoom_ == 1.0f && offset_ == Vec2{}; }

    Vec2 toDrawn(Vec2 content) const { return content * zoom_ + offset_; }
    Vec2 toContent(Vec2 drawn) const;
    // drawn = affine() applied to content; the identity at zoom 1.
    Affine affine() const { return Affine{zoom_, 0, 0, zoom_, offset_.x, offset_.y}; }

    // Zooms to `zoom` (held to kLeast..kMost) keeping the content under `drawnPoint` where it is drawn
    // (as far as the picture's edges allow).
    void zoomAbout(Vec2 drawnPoint, float zoom);
    // Sets the zoom and puts the content point `content` under `drawnPoint` (a pinch that also pans).
    void place(Vec2 content, Vec2 drawnPoint, float zoom);
    // Moves the picture by `delta` drawn points, within its edges.
    void panBy(Vec2 delta);
    void reset();

private:
    void clampOffset();

    Size area_;
    float zoom_ = 1.0f;
    Vec2 offset_;
};

}  // namespace engine
