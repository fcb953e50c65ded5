#pragma once
// Picks the play area class of a bunch: 0 Playarea_CrimeCase_1, 1 Playarea_CrimeCity_2,
// 2 Playarea_HotelMystery_3, 3 Playarea_Investigation_4, 4 Playarea_DarkForst_5.
#include <memory>

namespace engine {
class Scene;
}

namespace veldmoor {

// A new play area scene for the level given by whichLevel; null for a bunch outside 0..4 or when the
// play area could not be built.
std::unique_ptr<engine::Scene> createPlayareaScene(int bunch);

// Replaces the running scene, with no transition, by a new play area of the bunch. Returns false and
// leaves the running scene as it is when none can be built.
bool openPlayarea(int bunch);

}  // namespace veldmoor
