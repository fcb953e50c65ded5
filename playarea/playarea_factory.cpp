/*
 * Turns a bunch number into a play area scene and offers that to the router.
 */
#include "playarea/playarea_factory.h"

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/scene.h"
#include "playarea/locations.h"
#include "playarea/playarea.h"
#include "playarea/playarea_pictures.h"

namespace veldmoor {

std::unique_ptr<engine::Scene> createPlayareaScene(int bunch) {
    const Location* location = locationOf(bunch);
    return location ? Playarea::createScene(*location) : nullptr;
}

void registerPlayareaScreens(ScreenRouter& router) {
    // The bunch is read when the lambda runs, so a choice made after registration still counts.
    router.registerScene(
        ScreenId::Playarea, [] { return createPlayareaScene(whichBunch); }, playareaPictures);
}

}  // namespace veldmoor
