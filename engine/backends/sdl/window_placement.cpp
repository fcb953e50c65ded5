#include "engine/backends/sdl_window_placement.h"

#include <algorithm>

namespace engine::sdl {
namespace {

constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// The largest 4:3 size (whole multiples of 4 x 3) within `width` x `height`.
void largestFourByThree(int width, int height, int& outWidth, int& outHeight) {
    const int steps = std::max(0, std::min(width / 4, height / 3));
    outWidth = steps * 4;
    outHeight = steps * 3;
}

}  // namespace

ScreenArea placeWindow(int width, int height, bool sizeChosen, Fit fit, const ScreenArea& usable,
                       const Decorations& decorations, int leastWidth, int leastHeight) {
    const int roomWidth = usable.width - decorations.left - decorations.right;
    const int roomHeight = usable.height - decorations.top - decorations.bottom;
    ScreenArea out;
    if (!sizeChosen) {
        out.width = 0;
        for (const int twice : {4, 3, 2}) {  // 2x, 1.5x, 1x the design size
            const int w = kDesignWidth * twice / 2, h = kDesignHeight * twice / 2;
            if (w <= roomWidth && h <= roomHeight) {
                out.width = w;
                out.height = h;
                break;
            }
        }
        if (out.width == 0) largestFourByThree(roomWidth, roomHeight, out.width, out.height);
    } else if (width <= roomWidth && height <= roomHeight) {
        out.width = width;
        out.height = height;
    } else if (fit == Fit::Letterbox) {
        largestFourByThree(roomWidth, roomHeight, out.width, out.height);
    } else {
        out.width = roomWidth;
        out.height = roomHeight;
    }
    out.width = std::max(out.width, leastWidth);
    out.height = std::max(out.height, leastHeight);
    // Centred in the room; a window larger than the room (a display below the least size) starts at
    // its top left corner, so its title bar stays reachable.
    out.x = usable.x + decorations.left + std::max(0, (roomWidth - out.width) / 2);
    out.y = usable.y + decorations.top + std::max(0, (roomHeight - out.height) / 2);
    return out;
}

}  // namespace engine::sdl
