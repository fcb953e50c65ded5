/*
 * Holds the globals the screens share and keeps the hint count in range: addHints passes its sum
 * through saneHintCount, while saveTotalHint writes totalHint as it stands.
 */
#include "app/game_state.h"

#include <algorithm>

#include "app/video_reward.h"
#include "engine/director.h"
#include "engine/store.h"

namespace veldmoor {

namespace {
constexpr int kStartBunch = 0;
constexpr int kStartLevel = 1;
constexpr int kStartSound = 1;
}  // namespace

int whichBunch = kStartBunch;
int whichLevel = kStartLevel;
int totalHint = kStartHints;
int sound = kStartSound;
bool isIphone5 = false;
PlayerSettings playerSettings;

void resetGameState() {
    whichBunch = kStartBunch;
    whichLevel = kStartLevel;
    totalHint = kStartHints;
    sound = kStartSound;
    isIphone5 = false;
    playerSettings = {};
    video_reward::clearReceiver();
}

int saneHintCount(long long count) { return static_cast<int>(std::clamp<long long>(count, 0, kMaxHints)); }

// Widened before adding, so that a huge gain cannot overflow int: 9998 plus 5 gives 9999, and a
// negative gain stops at 0.
void addHints(int gained) { totalHint = saneHintCount(static_cast<long long>(totalHint) + gained); }

void saveTotalHint() {
    engine::KeyValueStore& store = engine::Director::current().store();
    store.setInt(keys::kTotalHint, totalHint);
    store.flush();
}

}  // namespace veldmoor
