#pragma once
// Shared by the headless and the desktop runs: the director built from the options, and the game
// started on it.
#include <memory>
#include "engine/director.h"
#include "engine/emulated_host.h"
#include "runner/options.h"

namespace veldmoor::runner {

// The asset pack, data folder, seed, calendar and emulated host come from the options; the platform
// from the backend. `host` (when given) receives the emulated host the director owns.
std::unique_ptr<engine::Director> makeDirector(const Options& options, engine::Platform platform,
                                               engine::jni::EmulatedHost** host = nullptr);

// The native entry point (creates the game's application object) and its start hook.
void startGame();

}  // namespace veldmoor::runner
