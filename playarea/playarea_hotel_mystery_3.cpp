/*
 * Sets up the shared play area for bunch 2, with full-size refilled pictures and an unshifted menu
 * button.
 */
#include "playarea/playarea_hotel_mystery_3.h"

namespace veldmoor {

namespace {
constexpr PlayareaTraits kTraits{"Playarea_HotelMystery_3", 2, 1.0f, 0.0f};
}  // namespace

Playarea_HotelMystery_3::Playarea_HotelMystery_3() : Playarea(kTraits) {}

std::unique_ptr<engine::Scene> Playarea_HotelMystery_3::createScene() { return sceneOf<Playarea_HotelMystery_3>(); }

}  // namespace veldmoor
