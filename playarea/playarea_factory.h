#pragma once
// Picks the play area's location by bunch, from the locations table (locations.h).
#include <memory>

namespace engine {
class Scene;
}

namespace veldmoor {

class ScreenRouter;

// A new play area scene for the level given by whichLevel; null for a bunch outside the locations table or when the
// play area could not be built.
std::unique_ptr<engine::Scene> createPlayareaScene(int bunch);

// Registers the play area with the router: a new play area of whichBunch at whichLevel.
void registerPlayareaScreens(ScreenRouter& router);

}  // namespace veldmoor
