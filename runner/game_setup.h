#pragma once
// Shared by the headless and the desktop runs: the director built from the options, and the game
// started on it.
#include <memory>
#include <string>
#include "app/player_settings.h"
#include "engine/director.h"
#include "runner/emulated_host.h"
#include "runner/options.h"

namespace veldmoor::runner {

// The asset pack, data folder, seed, calendar and emulated host come from the options, the store's
// file name from the game; the platform from the backend. `host` (when given) receives the emulated host the director
// owns. Null (after one diagnostic line) only when no data folder can be found.
std::unique_ptr<engine::Director> makeDirector(const Options& options, engine::Platform platform,
                                               EmulatedHost** host = nullptr);

// Why a game without a data folder cannot start.
inline constexpr const char* kNoDataFolder = "no folder for the saved settings: give --data DIR or set HOME";

// --data, else $XDG_DATA_HOME/veldmoor, else ~/.local/share/veldmoor; empty when there is no home.
std::string dataFolder(const Options& options);

// Where the window's settings are kept (state, not data): --data, else $XDG_STATE_HOME/veldmoor,
// else ~/.local/state/veldmoor; empty when there is no home.
std::string stateFolder(const Options& options);

// The game's screens registered with its router, the player's settings handed over, then the native
// entry point (creates the game's application object) and its start hook.
void startGame(const PlayerSettings& settings = {});

// The player's settings the command line asks for (--relaxed, --large-text) over `remembered`:
// an option turns its setting on for the run; without it the remembered choice holds.
PlayerSettings playerSettingsFor(const Options& options, PlayerSettings remembered = {});

// The scene dump with the game's globals (whichBunch, whichLevel, totalHint, sound, isIphone5).
std::string dumpGame(const engine::Director& director);

}  // namespace veldmoor::runner
