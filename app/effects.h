#pragma once
// The game's sounds and the effects the menus share: the click of a button and the press pulse.
#include "app/game_files.h"

namespace engine {
class Node;
}

namespace veldmoor {

// The background music (kBackgroundMusic, app/game_files.h) is preloaded at start-up; only the host's
// onOver callback starts it, looping.

// Plays a sound effect once (pitch 1, pan 0, gain 1), whatever the music switch says.
void playSound(const char* file);
// Plays "click_btn.mp3" with playSound.
void TapSound();
// After `delay` seconds, grows the node by 0.1 on each axis in 0.3 s and brings it back in 0.3 s,
// `times` times, from the scale it has at the moment of the call.
void scaleInOutEffect(engine::Node* node, float delay, int times);

}  // namespace veldmoor
