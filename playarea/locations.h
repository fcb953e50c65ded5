#pragma once
// The locations the play area can show (kBunchCount of them), one row each: all that sets one apart from the others.
// A location is added by adding a row here (and its level rows in level_content.cpp and its pictures).
#include <span>

namespace veldmoor {

struct Location {
    const char* className;    // the play area's type name in the scene dump and the trace
    int bunch;                // whose rows of the level content table place the objects
    float refillScale;        // the size to which panel pictures 6 to 10 grow at the refill
    float squeezedMenuShift;  // how far left the menu button moves on a squeezed landscape layer
    // The first location alone writes the level log lines, asks the host for an ad on its first
    // level and shows the first-start tutorial there, once ever.
    bool teaches;
};

// The locations, by bunch (0 to kBunchCount - 1).
std::span<const Location> locations();
// The location of a bunch; null outside the table.
const Location* locationOf(int bunch);

}  // namespace veldmoor
