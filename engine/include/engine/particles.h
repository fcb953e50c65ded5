#pragma once
// Particle systems described by particle-designer property lists (.plist).
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

struct Texture;

enum class EmitterType { Gravity = 0, Radius = 1 };
// Free: particles already emitted stay where they are in the world when the emitter moves.
// Relative: they stay relative to the emitter's parent. Grouped: they move with the emitter.
enum class PositionType { Free, Relative, Grouped };

struct Color4 {
    float r = 1, g = 1, b = 1, a = 1;
};

// Everything a particle description file says. Field names follow the file's keys.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // -1: emits forever
    float particleLifespan = 0, particleLifespanVariance = 0;
    EmitterType emitterType = EmitterType::Gravity;
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    float gravityx = 0, gravityy = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = -1, finishParticleSizeVariance = 0;  // -1: same as start
    Color4 startColor, startColorVariance, finishColor, finishColorVariance;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    float sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendFuncSource = 770, blendFuncDestination = 771;  // GL blend factors as in the file
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip-compressed picture, when embedded
};

// Parses the text of a particle description; nullopt (and `why` set) when it is not a usable one.
std::optional<ParticleConfig> parseParticleConfig(const std::string& plistText, std::string* why = nullptr);

class ParticleSystem : public Node {
public:
    // A missing or damaged file gives one diagnostic and a system that emits nothing.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    static std::unique_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);

    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType positionType() const { return positionType_; }
    // Keeps `share` (0 to 1) of the description's particles, at least one: fewer at a time and emitted
    // at a rate lowered alike (the first at once), over the same lifespans and duration. Starts
    // emitting anew when it was.
    void keepShareOfParticles(float share);
    // Starts emitting anew from time 0 (clears live particles).
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(live_); }
    const std::string& file() const { return file_; }
    const ParticleConfig& config() const { return config_; }

    std::string_view typeName() const override { return "ParticleSystem"; }
    void update(float dt) override;
    void writeDumpFields(JsonWriter& out) const override;
    void draw(DrawList& list, const Affine& world) const override;

    struct Particle;
    ~ParticleSystem() override;

private:
    bool initWithConfig(const ParticleConfig& config);
    std::string file_;
    ParticleConfig config_;
    PositionType positionType_ = PositionType::Free;
    bool emitting_ = false;
    bool thinned_ = false;  // keepShareOfParticles kept less than the whole
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::size_t live_ = 0;
    std::vector<Particle> pool_;           // sized maxParticles once; never grows
    const Texture* texture_ = nullptr;     // the named picture, or the embedded one
    PictureRef namedTexture_;              // held, so the cache keeps the named picture
    std::unique_ptr<Texture> ownTexture_;  // for textureImageData
};

}  // namespace engine
