#pragma once
// The page downloads the pack in parts: the menus' pictures, sounds and fonts before the game starts,
// and each location's pictures (its backgrounds and objects) when the player opens it. While the
// screen that needs a location is up and its part is still on the way, input waits behind a loading
// overlay.
#include <string>

namespace engine {
class Director;
}

namespace veldmoor::web {

constexpr int kLocationCount = 5;

// The location (1-5) whose pictures the running screen needs, or 0 when it needs none of them (the
// menus, the location select).
int locationNeeded(const engine::Director& director);

}  // namespace veldmoor::web
