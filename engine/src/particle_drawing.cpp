// Drawing live particles: one quad each, turned, sized and coloured as the particle is now, placed
// where its position type keeps it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "particle_internals.h"

namespace engine {
namespace {

using detail::kRadiansPerDegree;

// Clamped first, so the sum is never negative, where adding 0.5 and truncating rounds as lround does.
std::uint8_t toByte(float unit) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void ParticleSystem::draw(DrawList& list, const Affine& world) const {
    if (live_ == 0 || !texture_ || !texture_->valid) return;
    // Free and Relative particles keep the place they were emitted at: each is shifted by how far
    // the emitter has moved since, measured in the space it was emitted in.
    Affine shiftSpace = world;  // Free: the world itself
    Vec2 here;
    if (positionType_ == PositionType::Free) {
        shiftSpace = Affine{};
        here = world.apply({0, 0});
    } else if (positionType_ == PositionType::Relative) {
        shiftSpace = world * nodeToParent().inverse();
        here = position();
    }
    const Vec2 shiftZero = shiftSpace.apply({0, 0});
    const BlendFunc blend{config_.blendFuncSource, config_.blendFuncDestination};
    const float fade = static_cast<float>(opacity()) / 255.0f;
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = pool_[i];
        const Vec2 shift = positionType_ == PositionType::Grouped ? Vec2{}
                                                                  : shiftSpace.apply(p.origin - here) - shiftZero;
        const float half = p.size / 2.0f;
        // Designer files turn particles clockwise for positive rotation.
        float cs = half, sn = 0.0f;
        if (p.rotation != 0.0f) {
            const float turn = -p.rotation * kRadiansPerDegree;
            cs = std::cos(turn) * half;
            sn = std::sin(turn) * half;
        }
        const Vec2 offsets[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        static constexpr float kU[4] = {0, 1, 1, 0};
        static constexpr float kV[4] = {1, 1, 0, 0};
        const std::uint8_t r = toByte(p.color.r), g = toByte(p.color.g), b = toByte(p.color.b);
        const std::uint8_t a = toByte(p.color.a * fade);
        // The corners are the centre's world point plus the offsets through the linear part only.
        const Vec2 centre = world.apply(p.pos) + shift;
        Vertex corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 o = offsets[k];
            corners[k] = {centre.x + world.a * o.x + world.c * o.y,
                          centre.y + world.b * o.x + world.d * o.y,
                          kU[k],
                          kV[k],
                          r,
                          g,
                          b,
                          a};
        }
        list.addQuad(texture_, blend, corners);
    }
}

}  // namespace engine
