#pragma once
// menus/: the main menu, the location select, the level select, and the pause and level result popups
// that the play area lays over itself. It builds on app/ and the engine only
// (engine <- app <- {playarea, menus} <- runner): it never includes playarea/, and reaches the play
// area, as any screen reaches another, through app's router (router().goTo(ScreenId::Playarea)).
//
// registerMenuScreens gives the router the folder's screens; the runner calls it at start-up.

namespace veldmoor {

class ScreenRouter;

void registerMenuScreens(ScreenRouter& router);

}  // namespace veldmoor
