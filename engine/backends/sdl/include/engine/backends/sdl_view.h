#pragma once
// Where the design area shows in a window: stretched over all of it (each axis scaled on its own,
// the game's design), or letterboxed (both axes scaled alike, centred, black bars on the spare sides,
// so circles stay round on any shape of window).
#include "engine/math.h"

namespace engine::sdl {

enum class Fit { Stretch, Letterbox };

// "stretch" / "letterbox"; false for any other name.
const char* fitName(Fit fit);
bool parseFit(const char* name, Fit& out);

// A rectangle of whole units (pixels or window units), origin top left.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
    // True for a point on the picture (the right and bottom edges are outside, as a window's are).
    bool contains(Vec2 p) const {
        const auto f = [](int units) { return static_cast<float>(units); };
        return p.x >= f(x) && p.y >= f(y) && p.x < f(x + width) && p.y < f(y + height);
    }
    friend constexpr bool operator==(const PictureArea& a, const PictureArea& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// The part of an output of `width` x `height` units that shows the design area: all of it when
// stretched; letterboxed, the largest rectangle of the design's shape, centred (whole units, so that
// bars and picture meet on a pixel edge). Empty for an empty output or design.
PictureArea pictureArea(int width, int height, Size design, Fit fit);
// The picture area in the pixels of an output of `output` that shows a window of `window` units,
// each axis at a scale of its own (a page's drawing buffer kept smaller than its canvas, which the
// browser stretches over it): the window's picture area, carried over to the output's pixels.
PictureArea outputPictureArea(Size output, Size window, Size design, Fit fit);

}  // namespace engine::sdl
