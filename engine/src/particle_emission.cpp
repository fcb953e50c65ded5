// The particle simulation: a pool sized once from the description, filled at the description's rate
// and stepped by the every-frame hook.
#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "particle_internals.h"

namespace engine {
namespace {

using detail::kRadiansPerDegree;
using Particle = ParticleSystem::Particle;

// A value in [-1, 1] from the director's seeded generator.
float spread() {
    // Without a director the spread is 0, so each value comes out as its plain base.
    Director* director = Director::currentOrNull();
    return director ? director->random().minusOneToOne() : 0.0f;
}

// A base of 10 with a variance of 3 gives 7 to 13. Each call draws once from the generator, so
// adding, dropping or reordering calls changes what a given seed produces.
float varied(float base, float variance) { return base + variance * spread(); }

Color4 variedColor(const Color4& base, const Color4& variance) {
    return {std::clamp(varied(base.r, variance.r), 0.0f, 1.0f), std::clamp(varied(base.g, variance.g), 0.0f, 1.0f),
            std::clamp(varied(base.b, variance.b), 0.0f, 1.0f), std::clamp(varied(base.a, variance.a), 0.0f, 1.0f)};
}

// Where the emitter is, in the space its particles keep their place in.
Vec2 emitterOrigin(const ParticleSystem& system) {
    // Must match what ParticleSystem::draw subtracts for the same position type, or particles
    // would jump away from the emitter. Grouped particles need no origin, as draw gives them no
    // shift.
    switch (system.positionType()) {
        case PositionType::Free: return system.nodeToWorld().apply({0, 0});
        case PositionType::Relative: return system.position();
        case PositionType::Grouped: break;
    }
    return {0, 0};
}

// Sets up a new particle; false when its lifespan comes out as nothing (it would die unseen).
bool emitParticle(const ParticleConfig& c, Particle& p, Vec2 origin) {
    p.timeToLive = varied(c.particleLifespan, c.particleLifespanVariance);
    // Written as a negated test so that NaN is refused too. It also guards the division by
    // timeToLive below.
    if (!(p.timeToLive > 0)) return false;
    p.origin = origin;
    p.pos = {c.sourcePositionVariancex * spread(), c.sourcePositionVariancey * spread()};

    p.color = variedColor(c.startColor, c.startColorVariance);
    const Color4 end = variedColor(c.finishColor, c.finishColorVariance);
    // Changes are stored as rates per second: a size going from 10 to 4 over a life of 2 s gets a
    // deltaSize of -3.
    const float perSecond = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond, (end.b - p.color.b) * perSecond,
                    (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, varied(c.startParticleSize, c.startParticleSizeVariance));
    // A finish size of exactly -1 means the particle keeps its start size, so deltaSize becomes 0.
    const float endSize = c.finishParticleSize == -1
                              ? p.size
                              : std::max(0.0f, varied(c.finishParticleSize, c.finishParticleSizeVariance));
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = varied(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = (varied(c.rotationEnd, c.rotationEndVariance) - p.rotation) * perSecond;

    const float angle = varied(c.angle, c.angleVariance) * kRadiansPerDegree;
    if (c.emitterType == EmitterType::Gravity) {
        const float speed = varied(c.speed, c.speedVariance);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = varied(c.radialAcceleration, c.radialAccelVariance);
        p.tangentialAccel = varied(c.tangentialAcceleration, c.tangentialAccelVariance);
    } else {
        // The scattered start position becomes the centre of the circle, and pos is then
        // recomputed on its rim. The radius runs from the maximum to the minimum over the
        // particle's life.
        p.centre = p.pos;
        p.angle = angle;
        p.radius = varied(c.maxRadius, c.maxRadiusVariance);
        p.deltaRadius = (varied(c.minRadius, c.minRadiusVariance) - p.radius) * perSecond;
        p.radiansPerSecond = varied(c.rotatePerSecond, c.rotatePerSecondVariance) * kRadiansPerDegree;
        p.pos = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    return true;
}

void advanceParticle(const ParticleConfig& c, Particle& p, float dt) {
    if (c.emitterType == EmitterType::Gravity) {
        Vec2 radial;
        const float length = std::hypot(p.pos.x, p.pos.y);
        // pos is measured from the emission point, so this is the direction away from it. A
        // particle exactly there has no direction, and gravity alone moves it.
        if (length > 0) radial = p.pos * (1.0f / length);
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + Vec2{c.gravityx, c.gravityy};
        // Velocity changes before position, so acceleration already counts in this step: from
        // rest, gravityy of -100 and dt of 0.1 give a speed of -10 and a move of -1.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.centre + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace

// Existing particles are stepped before new ones are emitted, so a new particle is first drawn as
// it was set up. The empty-pool test also protects the division by the pool size below.
void ParticleSystem::update(float dt) {
    if (pool_.empty() || dt <= 0) return;
    // Live particles age first; the dead are replaced by the last live one, so the pool stays packed.
    for (std::size_t i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The particle moved into this slot has not been aged yet, so `i` stays put and the
            // next pass handles it.
            p = pool_[--live_];
            continue;
        }
        advanceParticle(config_, p, dt);
        ++i;
    }
    // Once emission stops, the particles still alive have been stepped above and go on until they
    // die.
    if (!emitting_) return;
    const Vec2 origin = emitterOrigin(*this);
    const auto emit = [&] {
        // Needs a free slot, which both loops below check first. A refused particle leaves live_
        // alone, so its slot is simply overwritten by the next attempt.
        if (emitParticle(config_, pool_[live_], origin)) ++live_;
    };
    // Spacing that keeps the pool about full: a lifespan of 2 s and 100 slots give 0.02 s, so a
    // frame of 0.05 s emits 2 and carries about 0.01 s over.
    const float interval = config_.particleLifespan / static_cast<float>(pool_.size());
    if (interval > 0) {
        // Time spent with a full pool is not saved up, which would otherwise release a burst once
        // slots came free.
        if (live_ < pool_.size()) emitCounter_ += dt;
        while (live_ < pool_.size() && emitCounter_ >= interval) {
            emit();
            // Paid even when the particle was refused, so the loop ends whatever the lifespans
            // come out as.
            emitCounter_ -= interval;
        }
    } else {
        // No mean lifespan: the rate is unbounded, so the pool is topped up each frame.
        for (std::size_t tries = pool_.size(); tries > 0 && live_ < pool_.size(); --tries) emit();
    }
    elapsed_ += dt;
    // A negative duration emits without end; 0 stops after this one update.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
}

}  // namespace engine
