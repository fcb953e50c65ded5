#pragma once
// What the particle system's emission and drawing share: one particle's state.
#include <numbers>

#include "engine/math.h"
#include "engine/particles.h"

namespace engine {

struct ParticleSystem::Particle {
    Vec2 pos;     // in the emitter's space, relative to its origin
    Vec2 origin;  // where the emitter was when this particle left it (Free: world, Relative: parent)
    Color4 color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    Vec2 centre;
    float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

namespace detail {
inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
}  // namespace detail

}  // namespace engine
