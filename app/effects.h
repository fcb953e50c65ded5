#pragma once
// Effects the menus share: the click of a button and the press pulse.
namespace engine {
class Node;
}

namespace veldmoor {

// Plays "click_btn.mp3" once (pitch 1, pan 0, gain 1), whatever the music switch says.
void TapSound();
// After `delay` seconds, grows the node by 0.1 on each axis in 0.3 s and brings it back in 0.3 s,
// `times` times, from the scale it has at the moment of the call.
void scaleInOutEffect(engine::Node* node, float delay, int times);

}  // namespace veldmoor
