// The picture area of a window for each fit.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backends/sdl_view.h"

namespace engine::sdl {

const char* fitName(Fit fit) { return fit == Fit::Letterbox ? "letterbox" : "stretch"; }

Fit defaultFit(FitPolicy policy) {
    switch (policy) {
        case FitPolicy::ExactFit: return Fit::Stretch;
    }
    return Fit::Stretch;
}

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
    const double scale = std::min(width / double(design.width), height / double(design.height));
    const int w = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

}  // namespace engine::sdl
