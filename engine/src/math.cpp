/*
 * Finds the upright box around a transformed rectangle; all four corners are mapped, because under
 * rotation or mirroring any of them may supply the new minimum or maximum.
 */
#include "engine/math.h"

#include <algorithm>

namespace engine {

Rect transformRect(const Rect& r, const Affine& t) {
    const Vec2 corners[4] = {t.apply({r.minX, r.minY}), t.apply({r.maxX, r.minY}), t.apply({r.maxX, r.maxY}),
                             t.apply({r.minX, r.maxY})};
    Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        out.minX = std::min(out.minX, c.x);
        out.minY = std::min(out.minY, c.y);
        out.maxX = std::max(out.maxX, c.x);
        out.maxY = std::max(out.maxY, c.y);
    }
    return out;
}

}  // namespace engine
