#include "app/video_reward.h"

#include "app/game_state.h"

namespace veldmoor::video_reward {

namespace {

struct Receiver {
    engine::WeakRef<engine::Node> owner;
    std::function<void()> receive;
};

Receiver& receiver() {
    static Receiver current;
    return current;
}

}  // namespace

void grant() {
    addHints(kRewardHints);
    saveTotalHint();
}

void setReceiver(engine::WeakRef<engine::Node> owner, std::function<void()> receive) {
    receiver() = Receiver{std::move(owner), std::move(receive)};
}

void clearReceiver() { receiver() = Receiver{}; }

void deliver() {
    const Receiver& current = receiver();
    if (current.owner && current.receive) {
        // Copied: the receiver may set a new receiver while it runs.
        std::function<void()> receive = current.receive;
        receive();
    } else {
        // The screen was left before the video ended: the hints are still earned, without the notice.
        grant();
    }
}

}  // namespace veldmoor::video_reward
