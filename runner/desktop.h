#pragma once
// Desktop play: a window, the game on it, and an emulated host that shows a stand-in for rewarded
// videos and closes the window when the game asks to end.
#include "runner/options.h"

namespace veldmoor::runner {

// Plays until the window is closed or the game ends itself; the program's exit status.
int runDesktop(const Options& options);

}  // namespace veldmoor::runner
