#pragma once
// The texts the play area's HUD shows (playarea_hud.cpp).
#include <string>

namespace veldmoor {

// The hint count and the level number: a plain number.
std::string formatInt(int value);
// The countdown: minutes and seconds, two digits each.
std::string formatClock(int seconds);

// What the countdown's place shows in relaxed play, where no clock runs.
inline constexpr const char* kClockOffText = "off";
// The countdown's font size: as designed (17), or larger where the player asked for larger HUD text,
// so that its size is at least 10 px in a 480 x 360 window (11.25) and 12 px on a phone 412 px
// high (12.9); the designed size is 8 and 9.1 px there.
inline constexpr float kDesignedTimerSize = 17.0f;
inline constexpr float kLargerTimerSize = 24.0f;
inline constexpr float kLargerTimerLeft = 49.0f;  // where the designed "02:59" begins
inline float timerFontSize(bool larger) { return larger ? kLargerTimerSize : kDesignedTimerSize; }

}  // namespace veldmoor
