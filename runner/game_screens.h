#pragma once
// The whole game put together: every screen folder registers its screens with the game's router.
// Called once at start-up, before the game starts (the runner, the JVM library and the tests).

namespace veldmoor {

void registerGameScreens();

}  // namespace veldmoor
