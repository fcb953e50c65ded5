#pragma once
// The state the screens share: which bunch and level are played, the live hint count, the music
// switch, the screen-shape flag and the player's settings, plus the names of the saved keys.

#include "app/player_settings.h"

namespace veldmoor {

// The selection's range: whichBunch 0 to kBunchCount - 1, whichLevel 0 to kLevelsPerBunch - 1.
inline constexpr int kBunchCount = 5;
inline constexpr int kLevelsPerBunch = 10;

// The hint count of a first run, before anything was saved under "totalHint".
inline constexpr int kStartHints = 3;
// The most hints a player can hold; a count from the store is held to 0..kMaxHints, and gains stop there.
inline constexpr int kMaxHints = 9999;

extern int whichBunch;  // selected location, 0 to 4 (file names use whichBunch + 1)
extern int whichLevel;  // selected level, 0 to 9 (file names use whichLevel + 1)
extern int totalHint;   // live hint count
extern int sound;       // 1 while the background music plays, 0 while it is paused; not saved
extern bool isIphone5;  // the wide-screen profile: screens squeeze their layer by 0.8
// The player's choices the front end handed over (player_settings.h); all off by default.
extern PlayerSettings playerSettings;

// Puts every global back to its value at process start (tests run many "processes" in one), and
// forgets the video reward's receiver.
void resetGameState();

// A hint count held to 0..kMaxHints: one read from the store, or one after a gain.
int saneHintCount(long long count);
// Adds `gained` hints to totalHint, stopping at kMaxHints (no overflow however many are granted).
void addHints(int gained);

// Saves totalHint under "totalHint" and flushes the store at once, so that a hint won or spent is
// not lost if the app ends before the next save.
void saveTotalHint();

namespace keys {
inline constexpr const char* kTotalHint = "totalHint";
inline constexpr const char* kAdScaleRatio = "adScaleRatio";
inline constexpr const char* kLastFree = "lastFree";
inline constexpr const char* kFreeCount = "freeCount";
inline constexpr const char* kFirstStart = "firststart";
}  // namespace keys

}  // namespace veldmoor
