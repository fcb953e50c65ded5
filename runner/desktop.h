#pragma once
// Desktop play: a window, the game on it, and an emulated host that shows a stand-in for rewarded
// videos and closes the window when the game asks to end.
#include <string>

#include "runner/options.h"

namespace veldmoor::runner {

// Plays until the window is closed or the game ends itself; the program's exit status.
int runDesktop(const Options& options);

// Says why the game cannot start in a message box, where its window would have opened.
void showDesktopStartFailure(const std::string& text);

}  // namespace veldmoor::runner
