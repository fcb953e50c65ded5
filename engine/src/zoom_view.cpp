// The zoom view's arithmetic: the offset is held within [area - zoom * area, 0] on each axis, so the
// zoomed picture never uncovers any of its area.
#include "engine/zoom_view.h"

#include <algorithm>

namespace engine {

Vec2 ZoomView::toContent(Vec2 drawn) const { return {(drawn.x - offset_.x) / zoom_, (drawn.y - offset_.y) / zoom_}; }

void ZoomView::zoomAbout(Vec2 drawnPoint, float zoom) { place(toContent(drawnPoint), drawnPoint, zoom); }

void ZoomView::place(Vec2 content, Vec2 drawnPoint, float zoom) {
    // NaN (a pinch whose fingers met) keeps the zoom as it is.
    if (zoom == zoom) zoom_ = std::clamp(zoom, kLeast, kMost);
    offset_ = drawnPoint - content * zoom_;
    clampOffset();
}

void ZoomView::panBy(Vec2 delta) {
    offset_ = offset_ + delta;
    clampOffset();
}

void ZoomView::reset() {
    zoom_ = 1.0f;
    offset_ = {};
}

void ZoomView::clampOffset() {
    const float spareX = area_.width - area_.width * zoom_;  // <= 0
    const float spareY = area_.height - area_.height * zoom_;
    // std::clamp on a NaN offset would keep it: a bad delta leaves the picture where it was.
    offset_.x = offset_.x == offset_.x ? std::clamp(offset_.x, spareX, 0.0f) : 0.0f;
    offset_.y = offset_.y == offset_.y ? std::clamp(offset_.y, spareY, 0.0f) : 0.0f;
    // -0.0 prints as "-0" in dumps; zoom 1 must stay exactly the identity.
    if (offset_.x == 0.0f) offset_.x = 0.0f;
    if (offset_.y == 0.0f) offset_.y = 0.0f;
}

}  // namespace engine
