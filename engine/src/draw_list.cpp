// The draw list: quads appended in drawing order, runs of the same texture and blend merged.
#include <algorithm>
#include <cmath>

#include "engine/draw.h"

namespace engine {

namespace {

// The quad's box misses the view's (a quad touching the view's edge from outside covers no pixel
// of it either).
bool outside(const Vertex (&corners)[4], const Rect& view) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, corners[k].x);
        maxX = std::max(maxX, corners[k].x);
        minY = std::min(minY, corners[k].y);
        maxY = std::max(maxY, corners[k].y);
    }
    return maxX <= view.minX || minX >= view.maxX || maxY <= view.minY || minY >= view.maxY;
}

// Wholly transparent under a blend that weighs the picture by its alpha and keeps what lies below
// (a particle at the start or end of its life): drawing it changes no pixel.
bool transparent(const Vertex (&corners)[4], BlendFunc blend) {
    constexpr int kOne = 1, kSourceAlpha = 770, kOneMinusSourceAlpha = 771;
    if (blend.src != kSourceAlpha || (blend.dst != kOneMinusSourceAlpha && blend.dst != kOne)) return false;
    return corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0;
}

}  // namespace

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const Vertex (&corners)[4]) {
    if (cullOutside_ && (outside(corners, view_) || transparent(corners, blend))) return;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.texture == texture && last.blend.src == blend.src && last.blend.dst == blend.dst &&
            last.firstVertex + 4 * last.quadCount == first) {
            ++last.quadCount;
            return;
        }
    }
    commands_.push_back(DrawCommand{texture, blend, first, 1});
}

void DrawList::fadeFrom(std::size_t firstVertex, float alpha) {
    if (alpha >= 1.0f) return;
    if (alpha < 0.0f) alpha = 0.0f;
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        Vertex& v = vertices_[i];
        // With alpha now in 0 to 1 the product stays within a byte: 200 at 0.25 becomes 50.
        v.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(v.a) * alpha));
    }
}

}  // namespace engine
