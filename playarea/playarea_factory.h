#pragma once
// Picks the play area class of a bunch: 0 Playarea_CrimeCase_1, 1 Playarea_CrimeCity_2,
// 2 Playarea_HotelMystery_3, 3 Playarea_Investigation_4, 4 Playarea_DarkForst_5.
#include <memory>

namespace engine {
class Scene;
}

namespace veldmoor {

class ScreenRouter;

// A new play area scene for the level given by whichLevel; null for a bunch outside 0..4 or when the
// play area could not be built.
std::unique_ptr<engine::Scene> createPlayareaScene(int bunch);

// Registers the play area with the router: a new play area of whichBunch at whichLevel.
void registerPlayareaScreens(ScreenRouter& router);

}  // namespace veldmoor
