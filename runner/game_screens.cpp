/*
 * Fills the one router with the menu screens, then the play area's.
 */
#include "runner/game_screens.h"

#include "app/screen_router.h"
#include "menus/menu_screens.h"
#include "playarea/playarea_factory.h"

namespace veldmoor {

void registerGameScreens() {
    registerMenuScreens(router());
    registerPlayareaScreens(router());
}

}  // namespace veldmoor
