#include "support/settled_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/calendar.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "menus/level_screen.h"
#include "playarea/playarea_factory.h"
#include "runner/emulated_host.h"
#include "runner/game_screens.h"

namespace bench {

const char* screenName(BenchScreen screen) {
    switch (screen) {
        case BenchScreen::Playarea: return "playarea";
        case BenchScreen::LocationSelect: return "location_select";
        default: return "main_menu";
    }
}

SettledScreen::SettledScreen(engine::Platform platform, engine::Size view, BenchScreen screen) {
    // Checked before any global state is touched; a failure here ends the whole process.
    if (folder.path().empty()) {
        std::fprintf(stderr, "cannot make a folder for the store\n");
        std::exit(1);
    }
    engine::setLogSink([](const std::string&) {});
    veldmoor::resetGameState();
    engine::DirectorConfig config;
    config.platform = std::move(platform);
    config.assetRoot = VELDMOOR_ASSET_DIR;
    config.dataFolder = folder.path();
    config.storeFileName = veldmoor::kStoreFileName;
    config.calendar = engine::Calendar::fixed(100);
    config.host = std::make_unique<veldmoor::runner::EmulatedHost>();
    director = std::make_unique<engine::Director>(std::move(config));
    director->setViewSize(view);
    veldmoor::registerGameScreens();
    veldmoor::launchGame();
    if (screen == BenchScreen::Playarea) {
        veldmoor::whichBunch = 1;
        veldmoor::whichLevel = 2;
        director->replaceScene(veldmoor::createPlayareaScene(1));
    } else if (screen == BenchScreen::LocationSelect) {
        director->replaceScene(veldmoor::LevelScreen::createScene());
    }  // the main menu is the scene the game starts on
    // 150 frames are 2.5 s of game time, stepped back to back without waiting for the clock.
    for (int i = 0; i < 150; ++i) director->stepFrame(1.0f / 60.0f);
}

SettledScreen::~SettledScreen() {
    // Reset by hand so that its teardown still logs to the silent sink; the folder is a member and
    // outlives it.
    director.reset();
    engine::setLogSink(nullptr);
}

namespace {

// The bare program's own rule for what a player can see of a quad: it has an area, it is not wholly
// transparent under a blend that weighs the picture by its alpha and keeps what lies below, and some
// of it lies in the design area. Written here, apart from the engine's culling, so the baseline draws
// what shows and not what the engine happens to send.
bool visibleQuad(const engine::Vertex* v, engine::BlendFunc blend, engine::Size design) {
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    bool anyAlpha = false;
    for (int k = 0; k < 4; ++k) {
        minX = std::min(minX, v[k].x);
        maxX = std::max(maxX, v[k].x);
        minY = std::min(minY, v[k].y);
        maxY = std::max(maxY, v[k].y);
        anyAlpha = anyAlpha || v[k].a > 0;
    }
    constexpr int kOne = 1, kSourceAlpha = 770, kOneMinusSourceAlpha = 771;  // GL's blend factors
    const bool keepsBelow = blend.dst == kOne || blend.dst == kOneMinusSourceAlpha;
    if (!anyAlpha && blend.src == kSourceAlpha && keepsBelow) return false;
    if (maxX - minX <= 0 || maxY - minY <= 0) return false;
    return maxX > 0 && minX < design.width && maxY > 0 && minY < design.height;
}

}  // namespace

BareQuads quadsOf(engine::Director& director, int width, int height) {
    // The whole scene as it stands, nothing left out by the engine: the bare program chooses itself.
    director.setCulling(false);
    director.stepFrame(0);
    BareQuads quads;
    const engine::Size design = director.winSize();
    const float sx = static_cast<float>(width) / design.width, sy = static_cast<float>(height) / design.height;
    const std::vector<engine::Vertex>& in = director.drawList().vertices();
    std::unordered_map<const engine::Texture*, std::size_t> pictureOf;
    for (const engine::DrawCommand& c : director.drawList().commands()) {
        const engine::Texture* t = c.texture;
        if (!t || !t->valid || c.quadCount == 0) continue;
        // The renderer holds the one copy of an uploaded picture: the bare program gets its own.
        if (t->pixelsOnRenderer) director.textures().decodeAgain(*t);
        if (t->rgba.empty()) continue;
        auto [it, added] = pictureOf.emplace(t, quads.pictures.size());
        if (added) quads.pictures.push_back({t->width, t->height, t->rgba});
        bool inRun = false;
        for (std::uint32_t q = 0; q < c.quadCount; ++q) {
            const engine::Vertex* v = &in[c.firstVertex + q * 4];
            if (!visibleQuad(v, c.blend, design)) {
                inRun = false;
                continue;
            }
            if (!inRun) quads.calls.push_back({it->second, static_cast<int>(quads.vertices.size()), 0});
            inRun = true;
            ++quads.calls.back().quadCount;
            for (int k = 0; k < 4; ++k)
                quads.vertices.push_back(
                    {{v[k].x * sx, (design.height - v[k].y) * sy}, {v[k].r, v[k].g, v[k].b, v[k].a}, {v[k].u, v[k].v}});
        }
    }
    director.setCulling(true);
    director.stepFrame(0);
    return quads;
}

}  // namespace bench
