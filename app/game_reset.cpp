/*
 * Puts back the shared state, then drops the video reward's receiver.
 */
#include "app/game_reset.h"

#include "app/game_state.h"
#include "app/video_reward.h"

namespace veldmoor {

void resetGameState() {
    resetSharedState();
    video_reward::clearReceiver();
}

}  // namespace veldmoor
