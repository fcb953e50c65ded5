#pragma once
// What the game tells the engine and its front ends about itself.

namespace veldmoor {

// The window's title and the view's name.
inline constexpr const char* kGameTitle = "Veldmoor";
// The saved settings' file in the data folder.
inline constexpr const char* kStoreFileName = "veldmoor.store";

}  // namespace veldmoor
