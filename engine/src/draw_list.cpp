// The draw list: quads appended in drawing order, runs of the same texture and blend merged.
#include <cmath>

#include "engine/draw.h"

namespace engine {

// A quad joins the last command only if texture pointer and blend match and its vertices follow on
// directly: a command starting at 8 with 2 quads takes one whose first vertex is 16. Earlier
// commands are not searched, since that would change the drawing order.
void DrawList::addQuad(const Texture* texture, BlendFunc blend, const Vertex (&corners)[4]) {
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
