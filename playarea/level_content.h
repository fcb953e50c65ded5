#pragma once
// The levels: kBunchCount bunches of kLevelsPerBunch, each with a background picture, ten object pictures and the
// scene positions of its ten objects. Bunch and level index count from 0; file names count from 1.
#include <array>
#include <string>
#include "app/game_state.h"
#include "engine/math.h"

namespace veldmoor {

inline constexpr int kObjectsPerLevel = 10;

// Scene positions of objects 1 to 10, in object order (element 0 is object 1).
using LevelRow = std::array<engine::Vec2, kObjectsPerLevel>;

// The row of a level; null when the bunch or the level index is out of range.
const LevelRow* levelRow(int bunch, int levelIndex);

// "Hidden_Obj_%d_BG_%d.png" formatted with bunch + 1 and levelIndex + 1.
std::string levelBackgroundFile(int bunch, int levelIndex);
// "Hidden_Obj_%d_Level_%d_Obj_%d.png" formatted with bunch + 1, levelIndex + 1 and object (1 to 10).
std::string levelObjectFile(int bunch, int levelIndex, int object);

}  // namespace veldmoor
