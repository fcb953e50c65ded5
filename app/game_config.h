#pragma once
// What the game tells the engine and its front ends about itself.
#include "engine/fit_policy.h"
#include "engine/math.h"

namespace veldmoor {

// The window's title and the view's name.
inline constexpr const char* kGameTitle = "Veldmoor";
// The saved settings' file in the data folder.
inline constexpr const char* kStoreFileName = "veldmoor.store";
// The design area, in points, and how it fills the view (and, unless the player chose, a window).
inline constexpr engine::Size kDesignSize{1024, 768};
inline constexpr engine::FitPolicy kFitPolicy = engine::FitPolicy::ExactFit;

}  // namespace veldmoor
