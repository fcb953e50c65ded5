#pragma once
// Registers the menus' screens with the router: the main menu, the location select, the level select,
// and the pause and level result popups that the play area lays over itself.

namespace veldmoor {

class ScreenRouter;

void registerMenuScreens(ScreenRouter& router);

}  // namespace veldmoor
