// Feeds arbitrary bytes as a particle description to a particle system on a drawn director (the
// SDL backend's offscreen platform): the file read, its embedded picture inflated and decoded as
// drawn runs decode it, then a second of emission stepped and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "fuzz_support.h"

namespace {

constexpr int kMostParticles = 400;  // a big system is only slower, not different
constexpr int kFrames = 60;

engine::Director& director() {
    static const fuzzing::ScratchFolder assets;
    static engine::Director* made = [] {
        engine::setDiagnosticSink([](const std::string&) {});
        engine::DirectorConfig config;
        config.platform = engine::sdl::makeOffscreenPlatform({256, 192});
        config.assetRoot = assets.path();
        config.dataFolder = assets.file("data");
        auto* d = new engine::Director(std::move(config));
        d->setDesignResolution({1024, 768});
        d->runWithScene(engine::Scene::create());
        d->stepFrame(1.0f / 60);
        return d;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Director& d = director();
    std::string why;
    auto config = engine::parseParticleConfig(std::string(reinterpret_cast<const char*>(data), size), &why);
    if (!config) return 0;
    if (config->maxParticles > kMostParticles) config->maxParticles = kMostParticles;
    // Only the embedded picture: a named one would be a path into the (empty) asset folder, and each
    // name tried stays in the texture cache.
    config->textureFileName.clear();
    engine::Node* system = d.runningScene()->addChild(engine::ParticleSystem::createWithConfig(*config));
    system->setPosition({512, 384});
    for (int i = 0; i < kFrames; ++i) d.stepFrame(1.0f / 60);
    system->removeFromParent();
    d.stepFrame(1.0f / 60);
    return 0;
}
