/*
 * Sets up the shared play area for bunch 1, with refilled panel pictures growing to scale 0.5.
 */
#include "playarea/playarea_crime_city_2.h"

namespace veldmoor {

namespace {
constexpr PlayareaTraits kTraits{"Playarea_CrimeCity_2", 1, 0.5f, 0.0f};
}  // namespace

Playarea_CrimeCity_2::Playarea_CrimeCity_2() : Playarea(kTraits) {}

std::unique_ptr<engine::Scene> Playarea_CrimeCity_2::createScene() { return sceneOf<Playarea_CrimeCity_2>(); }

}  // namespace veldmoor
