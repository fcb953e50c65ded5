#pragma once
// Every file of the asset pack the game opens: the pictures of each screen and popup for every level
// (the router's lists, the level table's backgrounds and objects), and the sounds, fonts and
// particle files the screens name. The pack is checked against it before the game starts.
#include <vector>

#include "runner/asset_pack.h"

namespace veldmoor::runner {

// Registers the game's screens with the router (as the start does) to ask them for their lists.
std::vector<NeededFile> filesTheGameNeeds();

}  // namespace veldmoor::runner
