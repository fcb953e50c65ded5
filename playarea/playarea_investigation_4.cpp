/*
 * Sets up the shared play area for bunch 3, whose menu button shift of 130 differs from its
 * siblings' zero.
 */
#include "playarea/playarea_investigation_4.h"

namespace veldmoor {

namespace {
constexpr PlayareaTraits kTraits{"Playarea_Investigation_4", 3, 1.0f, 130.0f};
}  // namespace

Playarea_Investigation_4::Playarea_Investigation_4() : Playarea(kTraits) {}

std::unique_ptr<engine::Scene> Playarea_Investigation_4::createScene() { return sceneOf<Playarea_Investigation_4>(); }

}  // namespace veldmoor
