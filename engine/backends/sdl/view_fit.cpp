// The picture area of a window for each fit.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backends/sdl_view.h"

namespace engine::sdl {

// Fits a design's shape into a window, either filling it or keeping the shape with centred bars.
// The result is in window units; when the output has another size, the same rectangle is scaled to
// it, so the drawn picture and the window's own area agree.
const char* fitName(Fit fit) { return fit == Fit::Letterbox ? "letterbox" : "stretch"; }

// Matches exactly, case included; an unknown name leaves `out` as it was.
bool parseFit(const char* name, Fit& out) {
    for (Fit fit : {Fit::Stretch, Fit::Letterbox}) {
        if (std::strcmp(name, fitName(fit)) == 0) {
            out = fit;
            return true;
        }
    }
    return false;
}

PictureArea pictureArea(int width, int height, Size design, Fit fit) {
    if (width <= 0 || height <= 0 || design.width <= 0 || design.height <= 0) return {};
    if (fit == Fit::Stretch) return {0, 0, width, height};
    // The tighter axis decides: 1920x1080 with a 1024x768 design gives min(1.875, 1.40625), so
    // 1440x1080 at x = 240. The clamps keep rounding within the window and a thin picture at least
    // 1 wide.
    const double scale = std::min(width / double(design.width), height / double(design.height));
    const int w = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

PictureArea outputPictureArea(Size output, Size window, Size design, Fit fit) {
    const int width = static_cast<int>(output.width), height = static_cast<int>(output.height);
    if (window.width <= 0 || window.height <= 0 || (window.width == output.width && window.height == output.height))
        return pictureArea(width, height, design, fit);
    const PictureArea area = pictureArea(static_cast<int>(window.width), static_cast<int>(window.height), design, fit);
    const double sx = output.width / window.width, sy = output.height / window.height;
    // Edges are rounded, not the size: at scale 1.5, x 1 and width 3 give 2 to 6, so width 4,
    // where rounding 4.5 alone would overshoot the edge.
    const int left = static_cast<int>(std::lround(area.x * sx)), top = static_cast<int>(std::lround(area.y * sy));
    const int right = static_cast<int>(std::lround((area.x + area.width) * sx));
    const int bottom = static_cast<int>(std::lround((area.y + area.height) * sy));
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace engine::sdl
