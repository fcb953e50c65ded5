/*
 * Sets up the shared play area for bunch 4, with full-size refilled pictures and an unshifted menu
 * button.
 */
#include "playarea/playarea_dark_forst_5.h"

namespace veldmoor {

namespace {
constexpr PlayareaTraits kTraits{"Playarea_DarkForst_5", 4, 1.0f, 0.0f};
}  // namespace

Playarea_DarkForst_5::Playarea_DarkForst_5() : Playarea(kTraits) {}

std::unique_ptr<engine::Scene> Playarea_DarkForst_5::createScene() { return sceneOf<Playarea_DarkForst_5>(); }

}  // namespace veldmoor
