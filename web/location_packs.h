#pragma once
// The page downloads the pack in parts: what the main menu shows before the game starts; the music
// and the select screens' pictures right after the first frame; each location's pictures (its
// backgrounds and objects) from the moment its card shows on the location select. While the screen
// that needs a part is up and the part is still on the way, input waits behind a loading overlay;
// the main menu and the level select stay open, and a tap there goes to the game once the part it
// leads to has arrived.
#include <string>
#include <vector>
#include "app/game_state.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace veldmoor::web {

// The pack has a part for each location (app/game_state.h says how many).
constexpr int kLocationCount = kBunchCount;

// The running screen (the scene's first child), or none.
const engine::Node* runningScreen(const engine::Director& director);

// The location (1 to kBunchCount) whose pictures the running screen needs, or 0 when it needs none of them (the
// menus, the location select).
int locationNeeded(const engine::Director& director);

// Whether the level select is the running screen.
bool levelSelectShown(const engine::Director& director);

// Whether the running screen needs the select screens' part: every screen but the main menu does.
bool selectPartNeeded(const engine::Director& director);

// The locations (1 to kBunchCount) whose cards the location select shows now, left to right; none elsewhere.
std::vector<int> locationCardsShown(const engine::Director& director);

// Whether a level is being played: a play area runs with no pause or result popup over it (the page
// then keeps its own control off the picture).
bool levelInPlay(const engine::Director& director);

// Whether a level's result popup is up: the player has played a level to its end.
bool levelResultShown(const engine::Director& director);

}  // namespace veldmoor::web
