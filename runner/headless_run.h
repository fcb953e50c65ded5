#pragma once
// The headless run: no window, a virtual clock, the script's commands on the game.
#include "runner/options.h"

namespace veldmoor::runner {

// Runs options.script on a new game; the program's exit status: 0 when the script ran through,
// 2 on a bad or failed script ("line N: why" on stderr), 1 when the game cannot be set up.
int runHeadless(const Options& options);

}  // namespace veldmoor::runner
