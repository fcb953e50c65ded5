// The particle simulation: a pool sized once from the description, filled at the description's rate
// and stepped by the every-frame hook.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "engine/director.h"
#include "engine/draw.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "particle_data.h"
#include "picture_texture.h"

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

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// A value in [-1, 1] from the director's seeded generator.
float spread() {
    Director* director = Director::currentOrNull();
    return director ? director->random().minusOneToOne() : 0.0f;
}

float varied(float base, float variance) { return base + variance * spread(); }

Color4 variedColor(const Color4& base, const Color4& variance) {
    return {std::clamp(varied(base.r, variance.r), 0.0f, 1.0f), std::clamp(varied(base.g, variance.g), 0.0f, 1.0f),
            std::clamp(varied(base.b, variance.b), 0.0f, 1.0f), std::clamp(varied(base.a, variance.a), 0.0f, 1.0f)};
}

std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

const Texture* namedTexture(const ParticleConfig& config) {
    Director* director = Director::currentOrNull();
    if (!director || config.textureFileName.empty()) return nullptr;
    return director->textures().get(config.textureFileName);
}

// The picture held in the description itself; null (and one diagnostic) when it is unusable.
std::unique_ptr<Texture> embeddedTexture(const ParticleConfig& config, const std::string& file) {
    Director* director = Director::currentOrNull();
    PictureSource* pictures = director ? director->platform().pictures.get() : nullptr;
    const std::string label = file.empty() ? std::string("particle description") : file;
    std::string why = "no picture decoder";
    std::optional<Picture> picture;
    if (pictures) {
        if (const auto bytes = detail::decodeEmbeddedPicture(config.textureImageData, &why))
            picture = pictures->decode(*bytes, &why);
    }
    if (!picture) {
        diagnostic("%s: embedded picture unusable (%s)", label.c_str(), why.c_str());
        return nullptr;
    }
    return detail::textureOf(config.textureFileName.empty() ? label : config.textureFileName, std::move(*picture));
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(text).str();
    return true;
}

}  // namespace

ParticleSystem::~ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto system = std::make_unique<ParticleSystem>();
    system->file_ = file;
    ParticleConfig config;
    Director* director = Director::currentOrNull();
    std::string text;
    std::string why;
    if (!director || !readFile(director->assetPath(file), text)) {
        diagnostic("particle file %s cannot be read; it emits nothing", file.c_str());
    } else if (auto parsed = parseParticleConfig(text, &why)) {
        config = std::move(*parsed);
    } else {
        diagnostic("particle file %s is damaged (%s); it emits nothing", file.c_str(), why.c_str());
    }
    if (!system->initWithConfig(config)) return nullptr;
    return system;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto system = std::make_unique<ParticleSystem>();
    if (!system->initWithConfig(config)) return nullptr;
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    config_ = config;
    setAnchor({0.5f, 0.5f});
    pool_.assign(static_cast<std::size_t>(std::max(0, config_.maxParticles)), Particle{});
    texture_ = namedTexture(config_);
    if ((!texture_ || !texture_->valid) && !config_.textureImageData.empty()) {
        ownTexture_ = embeddedTexture(config_, file_);
        if (ownTexture_) texture_ = ownTexture_.get();
    }
    scheduleUpdate();
    resetSystem();
    return true;
}


void ParticleSystem::resetSystem() {
    emitting_ = !pool_.empty();
    elapsed_ = 0;
    emitCounter_ = 0;
    live_ = 0;
}

void ParticleSystem::stopSystem() {
    emitting_ = false;
    emitCounter_ = 0;
}

namespace {

using Particle = ParticleSystem::Particle;

// Where the emitter is, in the space its particles keep their place in.
Vec2 emitterOrigin(const ParticleSystem& system) {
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
    if (!(p.timeToLive > 0)) return false;
    p.origin = origin;
    p.pos = {c.sourcePositionVariancex * spread(), c.sourcePositionVariancey * spread()};

    p.color = variedColor(c.startColor, c.startColorVariance);
    const Color4 end = variedColor(c.finishColor, c.finishColorVariance);
    const float perSecond = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond, (end.b - p.color.b) * perSecond,
                    (end.a - p.color.a) * perSecond};

    p.size = std::max(0.0f, varied(c.startParticleSize, c.startParticleSizeVariance));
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
        if (length > 0) radial = p.pos * (1.0f / length);
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + Vec2{c.gravityx, c.gravityy};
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

void ParticleSystem::update(float dt) {
    if (pool_.empty() || dt <= 0) return;
    // Live particles age first; the dead are replaced by the last live one, so the pool stays packed.
    for (std::size_t i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = pool_[--live_];
            continue;
        }
        advanceParticle(config_, p, dt);
        ++i;
    }
    if (!emitting_) return;
    const Vec2 origin = emitterOrigin(*this);
    const auto emit = [&] {
        if (emitParticle(config_, pool_[live_], origin)) ++live_;
    };
    const float interval = config_.particleLifespan / static_cast<float>(pool_.size());
    if (interval > 0) {
        if (live_ < pool_.size()) emitCounter_ += dt;
        while (live_ < pool_.size() && emitCounter_ >= interval) {
            emit();
            emitCounter_ -= interval;
        }
    } else {
        // No mean lifespan: the rate is unbounded, so the pool is topped up each frame.
        for (std::size_t tries = pool_.size(); tries > 0 && live_ < pool_.size(); --tries) emit();
    }
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
}

void ParticleSystem::writeDumpFields(JsonWriter& out) const {
    Node::writeDumpFields(out);
    out.field("file", file_);
}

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
        const Vec2 shift = positionType_ == PositionType::Grouped
                               ? Vec2{}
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
            corners[k] = {centre.x + world.a * o.x + world.c * o.y, centre.y + world.b * o.x + world.d * o.y,
                          kU[k], kV[k], r, g, b, a};
        }
        list.addQuad(texture_, blend, corners);
    }
}

}  // namespace engine
