#pragma once
// The texts the play area's HUD shows (playarea_hud.cpp).
#include <string>

namespace veldmoor {

// The hint count and the level number: a plain number.
std::string formatInt(int value);
// The countdown: minutes and seconds, two digits each.
std::string formatClock(int seconds);

}  // namespace veldmoor
