#pragma once
// One textured quad over a node's content rectangle, as sprites and labels draw themselves.
#include <cstdint>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine::detail {

// Appends the quad of `rect` (node space) with the whole picture; the node's opacity becomes the
// vertex alpha; `flipX` mirrors the picture inside the rectangle (the rectangle stays).
inline void addTexturedQuad(DrawList& list, const Texture* texture, const Affine& world, const Rect& rect, int opacity,
                            bool flipX) {
    if (texture == nullptr || !texture->valid || rect.width() <= 0 || rect.height() <= 0) return;
    const float u0 = flipX ? 1.0f : 0.0f;
    const float u1 = flipX ? 0.0f : 1.0f;
    const auto alpha = static_cast<std::uint8_t>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity));
    const Vec2 p0 = world.apply({rect.minX, rect.minY});
    const Vec2 p1 = world.apply({rect.maxX, rect.minY});
    const Vec2 p2 = world.apply({rect.maxX, rect.maxY});
    const Vec2 p3 = world.apply({rect.minX, rect.maxY});
    // bottom-left, bottom-right, top-right, top-left; v runs from the picture's top
    const Vertex corners[4] = {
        {p0.x, p0.y, u0, 1.0f, 255, 255, 255, alpha},
        {p1.x, p1.y, u1, 1.0f, 255, 255, 255, alpha},
        {p2.x, p2.y, u1, 0.0f, 255, 255, 255, alpha},
        {p3.x, p3.y, u0, 0.0f, 255, 255, 255, alpha},
    };
    list.addQuad(texture, BlendFunc{}, corners);
}

}  // namespace engine::detail
