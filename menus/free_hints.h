#pragma once
// The day's free uses of the rewarded video and the reward itself, shared by the main menu and the
// host's success callback (which grants the reward also when the menu is gone).

namespace veldmoor::free_hints {

inline constexpr int kDailyUses = 3;
inline constexpr int kRewardHints = 2;
inline constexpr int kAdPlacement = 10;

// The uses left today: 3 on a day other than the stored "lastFree", else the stored "freeCount".
// Logs the two stored values. `today` receives the calendar's day of the year.
int todaysCount(int* today = nullptr);

// Adds the reward to totalHint, saves it under "totalHint" and flushes the store.
void grantReward();

}  // namespace veldmoor::free_hints
