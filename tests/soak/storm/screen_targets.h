#pragma once
// Where the buttons of the screen now shown are: the places a player aims at, in design points, so a
// storm presses real controls far more often than random taps alone would.
#include <vector>
#include "engine/math.h"

namespace engine {
class Node;
}

namespace veldmoor::soak {

// Places in design points, converted from each layer's own space (so they follow a squeezed or
// ad-scaled layer).
struct ScreenTargets {
    std::vector<engine::Vec2> controls;  // buttons, arrows, cards, thumbnails, popup buttons, and the
                                         // objects of a play area that cannot be found now
    std::vector<engine::Vec2> objects;   // the objects of a play area that a tap would find now
};

// The known places of `screen` (the running scene's layer) and of any popup lying over it; none for
// an unknown screen.
ScreenTargets knownTargets(const engine::Node* screen);

}  // namespace veldmoor::soak
