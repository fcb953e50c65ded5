// The cost of one frame of a busy scene: a full-screen picture, 30 sprites (10 of them running
// sequences of moves and scales forever), 3 labels, 2 particle systems of 200 particles each and a
// repeating timer. One frame is the director's whole step (tasks, actions, hooks, timers, the draw
// list) without a renderer. The heap allocations of each steady frame are counted by replacing the
// global operator new (bench/support); the aim is none.
//
//   veldmoor_bench                       all benchmarks
//   veldmoor_bench --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#ifdef VELDMOOR_BENCH_HEADLESS
#include "engine/backends/headless.h"
#endif
#include "support/allocation_counter.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

#ifndef VELDMOOR_BENCH_HEADLESS
// Pictures of fixed sizes, no files (when the headless backend is not built).
class FixedPictures : public PictureSource {
public:
    std::optional<Picture> load(const std::string& path, std::string*) override {
        Picture p;
        p.width = path.find("bg") != std::string::npos ? 1024 : 64;
        p.height = path.find("bg") != std::string::npos ? 768 : 64;
        return p;
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>&, std::string*) override { return std::nullopt; }
};
class MeasuredText : public TextRasterizer {
public:
    Picture render(const std::string& text, const std::string&, float size) override {
        Picture p;
        p.width = static_cast<int>(text.size() * size * 0.55f);
        p.height = static_cast<int>(size * 1.2f);
        return p;
    }
};
#endif

Platform benchPlatform() {
#ifdef VELDMOOR_BENCH_HEADLESS
    headless::Options options;
    options.fixturesOnly = true;
    options.fixtureSizes = {{"bg.png", {1024, 768}},
                            {"obj_a.png", {64, 64}},
                            {"obj_b.png", {48, 80}},
                            {"obj_c.png", {90, 40}},
                            {"spark.png", {16, 16}}};
    return headless::makePlatform(options);
#else
    Platform p;
    p.pictures = std::make_unique<FixedPictures>();
    p.text = std::make_unique<MeasuredText>();
    return p;
#endif
}

ParticleConfig burstConfig() {
    ParticleConfig c;
    c.maxParticles = 200;
    c.duration = -1;
    c.particleLifespan = 1.0f;
    c.particleLifespanVariance = 0.2f;
    c.angle = 90;
    c.angleVariance = 40;
    c.speed = 120;
    c.speedVariance = 30;
    c.gravityy = -100;
    c.radialAcceleration = 10;
    c.tangentialAcceleration = 5;
    c.startParticleSize = 12;
    c.startParticleSizeVariance = 4;
    c.finishParticleSize = 2;
    c.startColor = {1, 0.8f, 0.3f, 1};
    c.finishColor = {1, 0.2f, 0.1f, 0};
    c.rotationEnd = 180;
    c.blendFuncSource = 770;
    c.blendFuncDestination = 1;
    c.textureFileName = "spark.png";
    return c;
}

// The director with the busy scene running and warmed up (particles at their steady count, every
// buffer grown to its size).
struct BusyScene {
    std::unique_ptr<Director> director;
    int ticks = 0;
    ParticleSystem* particles[2] = {nullptr, nullptr};

    explicit BusyScene(bool withParticles = true) {
        DirectorConfig config;
        config.platform = benchPlatform();
        config.assetRoot = "/nonexistent-assets";
        config.dataFolder = "/nonexistent-data";
        config.storeFileName = "bench.store";
        director = std::make_unique<Director>(std::move(config));
        director->setDesignResolution({1024, 768});

        auto scene = Scene::create();
        Layer* layer = scene->add(Layer::create());
        Sprite* bg = layer->add(Sprite::create("bg.png"));
        bg->setPosition(512, 384);
        const char* files[3] = {"obj_a.png", "obj_b.png", "obj_c.png"};
        for (int i = 0; i < 30; ++i) {
            Sprite* s = layer->add(Sprite::create(files[i % 3]));
            s->setPosition(static_cast<float>(40 + (i % 10) * 95), static_cast<float>(150 + (i / 10) * 200));
            s->setTag(i + 1);
            if (i < 10) {
                s->runAction(act::repeat(act::seq(act::moveBy(0.7f, {60, 20}), act::scaleTo(0.3f, 1.3f),
                                                  act::moveBy(0.7f, {-60, -20}), act::scaleTo(0.3f, 1.0f)),
                                         1u << 30));
            }
        }
        const char* texts[3] = {"3", "12", "2:47"};
        for (int i = 0; i < 3; ++i) {
            Label* l = layer->add(Label::createWithFont(texts[i], "arial.ttf", 17));
            l->setPosition(static_cast<float>(100 + i * 300), 30);
        }
        for (int i = 0; i < 2 && withParticles; ++i) {
            particles[i] = layer->add(ParticleSystem::createWithConfig(burstConfig()), 20);
            particles[i]->setPosition(static_cast<float>(300 + i * 400), 400);
        }
        layer->schedule([this](float) { ++ticks; }, 1.0f);
        director->runWithScene(std::move(scene));
        for (int i = 0; i < 600; ++i) director->stepFrame(kFrame);  // 10 s: steady state
    }
};

// Argument 1: the whole busy scene; 0: the same without its two particle systems (the core's share).
void BM_BusyFrame(benchmark::State& state) {
    BusyScene busy(state.range(0) != 0);
    std::uint64_t frames = 0;
    const bench::AllocationWindow allocations;
    for (auto _ : state) {
        busy.director->stepFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(allocations.perItem(frames));
    state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations.total()));
    state.counters["quads"] = benchmark::Counter(static_cast<double>(busy.director->drawList().vertices().size() / 4));
    int particles = 0;
    for (const ParticleSystem* p : busy.particles)
        if (p) particles += p->particleCount();
    state.counters["particles"] = benchmark::Counter(static_cast<double>(particles));
    state.counters["timer_ticks"] = benchmark::Counter(static_cast<double>(busy.ticks));
}
BENCHMARK(BM_BusyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same frame while the animation is stopped (the app in the background): only the task queue.
void BM_StoppedFrame(benchmark::State& state) {
    BusyScene busy;
    busy.director->stopAnimation();
    const bench::AllocationWindow allocations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        busy.director->stepFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(allocations.perItem(frames));
}
BENCHMARK(BM_StoppedFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
