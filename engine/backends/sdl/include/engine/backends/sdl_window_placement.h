#pragma once
// Where a desktop window opens and how large: always inside the usable area of its display (the
// display less its panels and docks), its decorations (title bar, borders) included.
#include "engine/backends/sdl_view.h"

namespace engine::sdl {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the window manager adds around the window's drawing area.
struct Decorations {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// `width` x `height` is the size asked for: remembered or given (`sizeChosen`), else the game's
// default. A chosen size that fits is kept; one that does not is shrunk to the largest 4:3 size that
// fits (letterbox) or to the whole usable area (stretch, where the picture takes the display's
// shape). Without a chosen size the window is the largest 4:3 size that fits, at most 1024 x 768,
// or 1.5 or 2 times that when the display has room for it. Never below `least`; centred in the area.
ScreenArea placeWindow(int width, int height, bool sizeChosen, Fit fit, const ScreenArea& usable,
                       const Decorations& decorations, int leastWidth, int leastHeight);

}  // namespace engine::sdl
