// The day's free uses of the rewarded video, counted in the store: three a day, told apart by the
// day of the year alone.
#include "menus/free_hints.h"

#include <algorithm>

#include "app/game_state.h"
#include "engine/calendar.h"
#include "engine/log.h"
#include "engine/store.h"

namespace veldmoor::free_hints {

int todaysCount(const engine::Calendar& calendar, const engine::KeyValueStore& store, int* todayOut) {
    const int today = calendar.dayOfYear();
    const int lastFree = store.getInt(keys::kLastFree, 0);
    // An edited or damaged store must not give more uses than a day has.
    const int freeCount = std::clamp(store.getInt(keys::kFreeCount, 0), 0, kDailyUses);
    engine::log("-----------lastFree---------%d-----freeCount---------%d", lastFree, freeCount);
    if (todayOut) *todayOut = today;
    // The stored day has no year: the same day number a year later counts as the same day.
    return today != lastFree ? kDailyUses : freeCount;
}

}  // namespace veldmoor::free_hints
