#include <cmath>
#include <numbers>

#include "engine/action.h"

namespace engine::ease {

float sineOut(float t) { return std::sin(t * std::numbers::pi_v<float> / 2.0f); }

// Exactly 1 at the end: 1 - 2^-10 would leave the target short of its goal.
float exponentialOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float backOut(float t) {
    constexpr float overshoot = 1.70158f;
    t -= 1.0f;
    return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
}

}  // namespace engine::ease
