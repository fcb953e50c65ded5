// The particle system node: made from a description file or a configuration, with its picture
// named in the description or embedded in it. Emission and stepping are in particle_emission.cpp,
// drawing in particle_drawing.cpp.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "engine/file_read.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "particle_codec.h"
#include "particle_internals.h"
#include "picture_texture.h"

namespace engine {
namespace {

// Null when there is no current director or the configuration names no picture; initWithConfig
// then turns to the embedded one.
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
    // This reason stands when there is no director or no decoder, since neither decoding step is
    // then reached to give its own.
    std::string why = "no picture decoder";
    std::optional<Picture> picture;
    if (pictures) {
        // Two stages: the description's text becomes bytes, then the bytes become a picture.
        // Failure of either leaves `picture` empty, and the single diagnostic below covers both.
        if (const auto bytes = detail::decodeEmbeddedPicture(config.textureImageData, &why))
            picture = pictures->decode(*bytes, &why);
    }
    if (!picture) {
        diagnostic("%s: embedded picture unusable (%s)", label.c_str(), why.c_str());
        return nullptr;
    }
    return detail::textureOf(config.textureFileName.empty() ? label : config.textureFileName, std::move(*picture));
}

// A particle file is a few kB, its picture embedded; 4 MB is far more than any needs.
constexpr std::size_t kLargestParticleFile = 4 << 20;

}  // namespace

// Defined here because destroying the pool needs the complete Particle type, which
// particle_internals.h supplies.
ParticleSystem::~ParticleSystem() = default;

// A file that cannot be read or parsed does not give null: it is reported, and the system is built
// from a default configuration. Null means that initWithConfig failed.
std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto system = std::make_unique<ParticleSystem>();
    // Set before initWithConfig, which passes it to embeddedTexture as the label for diagnostics.
    system->file_ = file;
    ParticleConfig config;
    Director* director = Director::currentOrNull();
    std::string text;
    std::string why;
    const std::error_code failed = director ? readWholeFile(director->assetPath(file), {kLargestParticleFile}, text)
                                            : std::make_error_code(std::errc::no_such_file_or_directory);
    if (failed) {
        diagnostic("particle file %s cannot be read (%s); it emits nothing", file.c_str(),
                   describeReadError(failed, kLargestParticleFile).c_str());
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
    // The whole pool is made at once. A negative count becomes an empty pool, as a configuration
    // given to createWithConfig need not have passed the parser's checks.
    pool_.assign(static_cast<std::size_t>(std::max(0, config_.maxParticles)), Particle{});
    namedTexture_ = PictureRef(namedTexture(config_));
    texture_ = namedTexture_.get();
    // The embedded picture is only a fallback for a named one that is missing or invalid. If it
    // fails too, texture_ stays as it was, null or invalid.
    if ((!texture_ || !texture_->valid) && !config_.textureImageData.empty()) {
        ownTexture_ = embeddedTexture(config_, file_);
        if (ownTexture_) texture_ = ownTexture_.get();
    }
    scheduleUpdate();
    // Must follow the filling of the pool, because resetSystem decides from its size whether to
    // emit.
    resetSystem();
    return true;
}

void ParticleSystem::keepShareOfParticles(float share) {
    if (pool_.empty() || !(share < 1.0f)) return;
    const float kept = std::round(static_cast<float>(config_.maxParticles) * std::max(0.0f, share));
    const bool wasEmitting = emitting_;
    pool_.assign(static_cast<std::size_t>(std::max(1.0f, kept)), Particle{});
    thinned_ = true;
    resetSystem();
    if (!wasEmitting) stopSystem();
}

void ParticleSystem::resetSystem() {
    emitting_ = !pool_.empty();
    elapsed_ = 0;
    // A thinned system emits its first particle at once: its longer interval may outlast a short burst.
    emitCounter_ = thinned_ ? config_.particleLifespan / static_cast<float>(pool_.size()) : 0;
    live_ = 0;
}

// Unlike resetSystem, this leaves live_ alone, so particles already out are not discarded.
void ParticleSystem::stopSystem() {
    emitting_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::writeDumpFields(JsonWriter& out) const {
    Node::writeDumpFields(out);
    out.field("file", file_);
}

}  // namespace engine
