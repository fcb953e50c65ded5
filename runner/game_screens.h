#pragma once
// runner/: the veldmoor program, the top layer (engine <- app <- {playarea, menus} <- runner) and the
// only one that sees both screen folders. Here the whole game is put together: every screen folder
// registers its screens with app's router, through which alone screens reach one another.
// Called once at start-up, before the game starts (the runner, the JVM library and the tests).

namespace veldmoor {

void registerGameScreens();

}  // namespace veldmoor
