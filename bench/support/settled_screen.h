#pragma once
// The game started on a platform with one screen settled on it (its opening animations over), in a
// folder of its own that goes with it; and its draw list as the bare program's quads.
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/testing/temp_folder.h"
#include "support/bare_draw.h"

namespace bench {

enum class BenchScreen { Playarea, LocationSelect, MainMenu };
const char* screenName(BenchScreen screen);

struct SettledScreen {
    engine::testing::TempFolder folder;  // the store's folder
    std::unique_ptr<engine::Director> director;

    SettledScreen(engine::Platform platform, engine::Size view, BenchScreen screen);
    ~SettledScreen();
    SettledScreen(const SettledScreen&) = delete;
    SettledScreen& operator=(const SettledScreen&) = delete;
};

// The quads of the scene as it stands that a player can see (drawn whole by the engine, then chosen
// by the bare program's own rule), for an output of `width` x `height` pixels (stretched), with the
// pictures they draw. Steps two frames of no time.
BareQuads quadsOf(engine::Director& director, int width, int height);

}  // namespace bench
