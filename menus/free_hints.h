#pragma once
// The day's free uses of the rewarded video (the reward itself is app/video_reward.h).

namespace engine {
class Calendar;
class KeyValueStore;
}  // namespace engine

namespace veldmoor::free_hints {

inline constexpr int kDailyUses = 3;

// The uses left today: 3 on a day other than the stored "lastFree", else the stored "freeCount".
// Logs the two stored values. `today` receives the calendar's day of the year.
int todaysCount(const engine::Calendar& calendar, const engine::KeyValueStore& store, int* today = nullptr);

}  // namespace veldmoor::free_hints
