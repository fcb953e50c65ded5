// Drawing one frame of the play area and of the location select on the offscreen renderer, against
// the bare SDL program drawing the same textured quads (vertices precomputed, the same pictures
// uploaded once). The ratio of the two is the cost of our renderer over SDL itself. allocs_per_frame
// counts our drawing's operator new allocations in a steady frame (the aim is none); mallocs_per_frame
// every C allocation, SDL's included, on both sides.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/backends/sdl.h"
#include "support/allocation_counter.h"
#include "support/bare_draw.h"
#include "support/settled_screen.h"

namespace {

constexpr engine::Size kView{1024, 768};

void ours(benchmark::State& state, bench::BenchScreen screen) {
    bench::SettledScreen run(engine::sdl::makeOffscreenPlatform(kView), kView, screen);
    engine::Renderer& renderer = *run.director->platform().renderer;
    const engine::DrawList& list = run.director->drawList();
    renderer.render(list, run.director->winSize());  // warm: every buffer at its size
    const bench::AllocationWindow allocations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        renderer.render(list, run.director->winSize());
        ++frames;
    }
    state.counters["allocs_per_frame"] = allocations.perItem(frames);
    state.counters["mallocs_per_frame"] = allocations.mallocsPerItem(frames);
    state.counters["quads"] = static_cast<double>(list.vertices().size() / 4);
}

void bare(benchmark::State& state, bench::BenchScreen screen) {
    bench::SettledScreen run(engine::sdl::makeOffscreenPlatform(kView), kView, screen);
    const bench::BareQuads quads = bench::quadsOf(*run.director, 1024, 768);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        bench::BareDraw draw(renderer, quads);
        draw.draw();
        const bench::AllocationWindow allocations;
        std::uint64_t frames = 0;
        for (auto _ : state) {
            draw.draw();
            SDL_RenderFlush(renderer);
            ++frames;
        }
        state.counters["mallocs_per_frame"] = allocations.mallocsPerItem(frames);
    }
    state.counters["quads"] = static_cast<double>(quads.vertices.size() / 4);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK_CAPTURE(ours, playarea, bench::BenchScreen::Playarea)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bare, playarea, bench::BenchScreen::Playarea)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, location_select, bench::BenchScreen::LocationSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bare, location_select, bench::BenchScreen::LocationSelect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
