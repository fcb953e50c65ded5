/*
 * Brings the game to one chosen screen, lets it come to rest, and turns what it draws into plain
 * quads for another program to draw. The constructor starts the game in a temporary folder, swaps
 * in the screen if it is not the main menu, and steps frames until the opening is over. quadsOf
 * then reads the director's current draw list, so it describes the last frame stepped; its result
 * holds its own vertices and picture indexes.
 */
#include "support/settled_screen.h"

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

BareQuads quadsOf(engine::Director& director, int width, int height) {
    BareQuads quads;
    const engine::Size design = director.winSize();
    const float sx = static_cast<float>(width) / design.width, sy = static_cast<float>(height) / design.height;
    const std::vector<engine::Vertex>& in = director.drawList().vertices();
    // Gives each texture its index in the picture list, so one drawn by several commands is copied
    // once: textures A, B, A get indexes 0, 1, 0.
    std::unordered_map<const engine::Texture*, std::size_t> pictureOf;
    for (const engine::DrawCommand& c : director.drawList().commands()) {
        const engine::Texture* t = c.texture;
        // Commands with no usable texture or no quads are dropped, so there can be fewer calls
        // than commands.
        if (!t || !t->valid || c.quadCount == 0) continue;
        // The renderer holds the one copy of an uploaded picture: the bare program gets its own.
        if (t->pixelsOnRenderer) director.textures().decodeAgain(*t);
        if (t->rgba.empty()) continue;
        auto [it, added] = pictureOf.emplace(t, quads.pictures.size());
        if (added) quads.pictures.push_back({t->width, t->height, t->rgba});
        // The start is the vertex count before this command's own are added. It can differ from
        // c.firstVertex, because skipped commands leave no gap here.
        quads.calls.push_back({it->second, static_cast<int>(quads.vertices.size()), static_cast<int>(c.quadCount)});
        for (std::uint32_t i = c.firstVertex; i < c.firstVertex + c.quadCount * 4; ++i) {
            const engine::Vertex& v = in[i];
            // Design y grows upwards and output y downwards, so y is flipped before scaling: with
            // a design height of 768 and an output height of 1536, y = 700 lands at (768 - 700) *
            // 2 = 136.
            quads.vertices.push_back({{v.x * sx, (design.height - v.y) * sy}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
        }
    }
    return quads;
}

}  // namespace bench
