#pragma once
// The player's own choices, which the design leaves to the player and the front end keeps beside
// the window's settings (never in the game's store): the front end hands them to the game at
// start-up (startGame), and may change them between frames, on the frame thread.
namespace veldmoor {

struct PlayerSettings {
    // Relaxed play: a level opened while it is on has no countdown and is never failed on time.
    // A level already open keeps the clock it opened with.
    bool relaxed = false;
    // The HUD's countdown in a larger size than designed, readable in the smallest window.
    bool largerHudText = false;
    // The system asks for less motion: the particle bursts and sparkles emit fewer particles (over
    // the same times, so the game's flow is unchanged).
    bool reducedMotion = false;
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace veldmoor
