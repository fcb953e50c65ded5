#pragma once
// The reward of a watched rewarded video, which the host reports with successVideo. The reward is
// always granted; a screen that shows it (the main menu's notice) sets itself as the receiver, held
// weakly, since the report may come after that screen is gone.
#include <functional>
#include "engine/handle.h"

namespace engine {
class Node;
}

namespace veldmoor::video_reward {

inline constexpr int kRewardHints = 2;

// Adds the reward to totalHint, saves it under "totalHint" and flushes the store.
void grant();

// From now on a reported reward goes to `receive` (which grants it itself) while `owner` lives.
void setReceiver(engine::WeakRef<engine::Node> owner, std::function<void()> receive);
// Forgets the receiver.
void clearReceiver();

// On the frame thread: the receiver's function while its owner lives, else grant().
void deliver();

}  // namespace veldmoor::video_reward
