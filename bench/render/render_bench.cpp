// Drawing one frame of the play area and of the location select on the offscreen renderer, against
// a baseline that draws the same textured quads with bare SDL calls (vertices precomputed, the same
// pictures uploaded once). The ratio of the two is the cost of our renderer over SDL itself.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/backends/sdl.h"
#include "engine/calendar.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/temp_folder.h"
#include "runner/emulated_host.h"
#include "runner/game_screens.h"
#include "engine/texture.h"
#include "menus/level_screen.h"
#include "playarea/playarea_factory.h"

namespace {

constexpr engine::Size kView{1024, 768};

// The game started offscreen with one screen settled on it.
struct ScreenRun {
    engine::testing::TempFolder folder;  // the store's folder
    std::unique_ptr<engine::Director> director;

    explicit ScreenRun(bool playarea) {
        if (folder.path().empty()) {
            std::fprintf(stderr, "cannot make a folder for the store\n");
            std::exit(1);
        }
        engine::setLogSink([](const std::string&) {});
        veldmoor::resetGameState();
        engine::DirectorConfig config;
        config.platform = engine::sdl::makeOffscreenPlatform(kView);
        config.assetRoot = VELDMOOR_ASSET_DIR;
        config.dataFolder = folder.path();
        config.storeFileName = veldmoor::kStoreFileName;
        config.calendar = engine::Calendar::fixed(100);
        config.host = std::make_unique<veldmoor::runner::EmulatedHost>();
        director = std::make_unique<engine::Director>(std::move(config));
        director->setViewSize(kView);
        veldmoor::registerGameScreens();
        veldmoor::launchGame();
        if (playarea) {
            veldmoor::whichBunch = 1;
            veldmoor::whichLevel = 2;
            director->replaceScene(veldmoor::createPlayareaScene(1));
        } else {
            director->replaceScene(veldmoor::LevelScreen::createScene());
        }
        for (int i = 0; i < 150; ++i) director->stepFrame(1.0f / 60.0f);
    }
    ~ScreenRun() {
        director.reset();
        engine::setLogSink(nullptr);
    }
};

void ours(benchmark::State& state, bool playarea) {
    ScreenRun run(playarea);
    engine::Renderer& renderer = *run.director->platform().renderer;
    const engine::DrawList& list = run.director->drawList();
    for (auto _ : state) renderer.render(list, run.director->winSize());
    state.counters["quads"] = static_cast<double>(list.vertices().size() / 4);
}

// The same quads straight to SDL: one SDL_RenderGeometry per draw command.
void baseline(benchmark::State& state, bool playarea) {
    ScreenRun run(playarea);
    const engine::DrawList& list = run.director->drawList();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unordered_map<const engine::Texture*, SDL_Texture*> textures;
    struct Call {
        SDL_Texture* texture;
        std::size_t first, quads;
    };
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    for (const engine::Vertex& v : list.vertices())
        vertices.push_back({{v.x, 768 - v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    for (const engine::DrawCommand& c : list.commands()) {
        const engine::Texture* t = c.texture;
        if (!t || !t->valid || t->rgba.empty()) continue;
        SDL_Texture*& tex = textures[t];
        if (!tex) {
            // The renderer's own pixel layout, as ours uploads, so that only the drawing differs.
            std::vector<std::uint8_t> native(t->rgba.size());
            SDL_ConvertPixels(t->width, t->height, SDL_PIXELFORMAT_RGBA32, t->rgba.data(), t->width * 4,
                              SDL_PIXELFORMAT_ARGB8888, native.data(), t->width * 4);
            tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
            SDL_UpdateTexture(tex, nullptr, native.data(), t->width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        calls.push_back({tex, c.firstVertex, c.quadCount});
    }
    std::vector<int> indices;
    for (int q = 0; q < static_cast<int>(vertices.size() / 4); ++q)
        indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Call& c : calls)
            SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.first, static_cast<int>(c.quads * 4),
                               indices.data(), static_cast<int>(c.quads * 6));
        SDL_RenderFlush(renderer);
    }
    state.counters["quads"] = static_cast<double>(vertices.size() / 4);
    for (auto& [t, tex] : textures) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK_CAPTURE(ours, playarea, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(baseline, playarea, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, location_select, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(baseline, location_select, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
