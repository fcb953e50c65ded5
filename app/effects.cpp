/*
 * Plays sounds through the current director's audio and builds the pulse and particle effects that
 * screens share. The director and the player's settings are looked up at each call, so nothing is
 * kept here between calls.
 */
#include "app/effects.h"

#include "app/game_state.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/particles.h"

namespace veldmoor {

namespace {
constexpr float kPulseHalfSeconds = 0.3f;
constexpr double kPulseGrowth = 0.1;
}  // namespace

void playSound(const char* file) { engine::Director::current().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void TapSound() { playSound(kClickSound); }

void scaleInOutEffect(engine::Node* node, float delay, int times) {
    // A negative count is refused because the cast below would turn it into billions of repeats.
    if (node == nullptr || times < 0) return;
    // Read now, not after the delay: this is the size each pulse returns to, so call it while the
    // node is at rest.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    // Grown in double precision from the float scales, then stored back as float.
    const float grownX = static_cast<float>(static_cast<double>(sx) + kPulseGrowth);
    const float grownY = static_cast<float>(static_cast<double>(sy) + kPulseGrowth);
    // From scale 1.0 one round goes to 1.1 and back in 0.6 s; with a delay of 0.5 and 2 times, it
    // ends after 1.7 s.
    auto pulse = engine::act::seq(engine::act::scaleTo(kPulseHalfSeconds, grownX, grownY),
                                  engine::act::scaleTo(kPulseHalfSeconds, sx, sy));
    node->runAction(engine::act::seq(engine::act::delay(delay),
                                     engine::act::repeat(std::move(pulse), static_cast<std::uint32_t>(times))));
}

std::unique_ptr<engine::ParticleSystem> createParticles(const std::string& file) {
    auto system = engine::ParticleSystem::create(file);
    if (system && playerSettings.reducedMotion) system->keepShareOfParticles(kReducedMotionParticleShare);
    return system;
}

}  // namespace veldmoor
