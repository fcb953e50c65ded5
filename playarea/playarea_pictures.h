#pragma once
// Every picture a play area of a level shows: the level's background and objects, the HUD, the
// first location's tutorial picture on its first level, and what its particles draw (its popups'
// pictures belong to the popups).
#include "app/screen_router.h"

namespace veldmoor {

PictureList playareaPictures(int bunch, int levelIndex);

}  // namespace veldmoor
