#pragma once
// Every ad placement the game sends the host, in one table. The numbers are the host's: it decides
// what each one shows, so a new number (a new screen, a new location) is agreed with the host first.
#include <cstddef>
#include "app/game_state.h"

namespace veldmoor::ad_placement {

inline constexpr int kMainMenu = 1;
inline constexpr int kLocationSelect = 2;
// The level select of each location, by bunch. A new location adds its number here; until it does,
// the build stops below rather than send the host another screen's placement.
inline constexpr int kLevelSelect[] = {3, 4, 5, 6, 7};
static_assert(std::size(kLevelSelect) == kBunchCount, "every location needs its level select's placement");
inline constexpr int kFirstLevel = 8;  // the first location's first level (the one that teaches)
inline constexpr int kPause = 9;
inline constexpr int kRewardedVideo = 10;  // the main menu's free hints

// The level select's placement for a bunch; 0 (logged, never sent) outside the table.
constexpr int levelSelect(int bunch) {
    return bunch >= 0 && bunch < kBunchCount ? kLevelSelect[static_cast<std::size_t>(bunch)] : 0;
}

}  // namespace veldmoor::ad_placement
