#pragma once
// The page downloads the pack in parts, each holding what one screen needs (web/pack_parts.py cuts
// them): "menus" before the game starts; "locations" (the location select), "music" and "play"
// (what the level selects and play areas share); "thumbs_N" (location N's level select) and
// "level_N_L" (one level's background and objects). A screen is only ever opened once the parts it
// draws are in: a press that leads to a screen whose parts are still on the way is kept until they
// have arrived, behind a loading overlay, while presses elsewhere go on as usual. Ahead of the
// player the page fetches, one at a time, what the next screen will most likely need.
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/math.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace veldmoor::web {

using PartList = std::vector<std::string>;

// The parts that are always kept once in: the menus', the music, the location select's and the
// shared play part.
extern const char* const kLocationsPart;
extern const char* const kMusicPart;
extern const char* const kPlayPart;
PartList lastingParts();

// Location `location`'s level select's thumbnails; level `level` of it (both from 1).
std::string thumbsPart(int location);
std::string levelPart(int location, int level);

// "a,b,c": the list as the page is told it.
std::string joined(const PartList& parts);

// The running screen (the scene's first child), or none.
const engine::Node* runningScreen(const engine::Director& director);

// The parts the running screen draws: none on the main menu.
PartList partsShown(const engine::Director& director);

// The parts of the screen a press at `design` (design points) on the running screen leads to: the
// location select for any press on the main menu, a card's level select and the shared part, a
// thumbnail's level, and on a play area's popup its next button the next level.
PartList partsAPressLeadsTo(const engine::Director& director, engine::Vec2 design);

// The level the player most likely plays next: the one after the level last played (kept only while
// the page is open: the game saves no progress), else the first of the first location. Both from 0.
struct LikelyLevel {
    int location = -1;  // none played yet
    int level = 0;
};
// On a location's level select the likely level is the one after the last played there, else its first.
int likelyLevelOf(const LikelyLevel& likely, int location);

// What the player will most likely need next, the likeliest first (inFetchingOrder): on the main
// menu the likely location's thumbnails and its likely level; on the location select the shown
// cards' thumbnails; on a level select its likely level, then its other levels; in a play area the
// next level.
PartList partsAhead(const engine::Director& director, const LikelyLevel& likely);

// The parts to fetch ahead, in order: the location select's and the shared part, then `next` (the
// likeliest first) with the music after its first two.
PartList inFetchingOrder(const PartList& next);

// The locations (1 to kBunchCount) whose cards the location select shows now, left to right; none elsewhere.
std::vector<int> locationCardsShown(const engine::Director& director);

// Whether a level is being played: a play area runs with no pause or result popup over it (the page
// then keeps its own control off the picture).
bool levelInPlay(const engine::Director& director);

// Whether a level's result popup is up: the player has played a level to its end.
bool levelResultShown(const engine::Director& director);

}  // namespace veldmoor::web
