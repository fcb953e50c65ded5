#pragma once
// The game's native entry point, called once by the platform glue when the library is loaded.

namespace veldmoor {

// Writes one debug line to the Android log (tag "main") and creates the one GameApplication on the
// heap; the engine's application base registers it.
void nativeEntryPoint();

// What the platform does after loading the library, in its order: the native entry point, the
// drawing-surface attributes request, then the start hook. The runner and the test harness start
// the game through this. False when the start hook fails.
bool launchGame();

}  // namespace veldmoor
