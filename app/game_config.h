#pragma once
// What the game tells the engine and its front ends about itself.
#include "engine/math.h"

namespace veldmoor {

// The window's title and the view's name.
inline constexpr const char* kGameTitle = "Veldmoor";
// The saved settings' file in the data folder.
inline constexpr const char* kStoreFileName = "veldmoor.store";
// The design area, in points. It is stretched over the view, each axis on its own (a desktop window
// may letterbox it instead, at the player's choice).
inline constexpr engine::Size kDesignSize{1024, 768};

}  // namespace veldmoor
