#pragma once
// The program's exit codes, as its --help and man page describe them: 2 for what was asked wrongly
// (the command line or a script), 1 for what stopped the game at run time.
namespace veldmoor::runner {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;  // no folder for the saved settings, a missing or damaged pack, no
                                     // display, another copy of the game on the data folder (or no lock
                                     // file that can be held at its name)
constexpr int kExitRunFailed = 1;    // a script's command failed as it ran: a screenshot could not be written
constexpr int kExitUsage = 2;        // bad command line or script
constexpr int kExitDisplayLost = 3;  // the display went away mid-game

}  // namespace veldmoor::runner
