#pragma once
// The game's sounds and the effects the screens share: the click of a button, the press pulse and
// the particle systems.
#include "app/game_files.h"

#include <memory>
#include <string>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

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

// Where the player's system asks for reduced motion, the bursts and sparkles keep this share of
// their particles.
inline constexpr float kReducedMotionParticleShare = 0.25f;
// A particle system from its description file (null where the engine gives none), turned down to
// kReducedMotionParticleShare when the player's settings ask for reduced motion.
std::unique_ptr<engine::ParticleSystem> createParticles(const std::string& file);

}  // namespace veldmoor
