// Stepping a node's actions and firing its timers (step 3 of the frame; the director decides which
// nodes run). Nothing here allocates once the lists have grown: promotion moves into vectors that
// keep their capacity, and removal compacts in place.
#include <algorithm>

#include "node_internals.h"

namespace engine {
namespace {
// A timer is due when its elapsed time reaches its interval within this tolerance.
constexpr double kTimerTolerance = 1e-6;
}  // namespace

void Node::Internals::promote() {
    if (!incomingActions.empty()) {
        for (auto& a : incomingActions) actions.push_back(detail::RunningAction{std::move(a), false});
        incomingActions.clear();
    }
    if (!incomingTimers.empty()) {
        for (auto& t : incomingTimers) timers.push_back(std::move(t));
        incomingTimers.clear();
    }
}

void Node::Internals::stepActions(float dt) {
    if (actions.empty()) return;
    steppingActions = true;
    // By index: the vector does not grow while stepping (new actions wait in incomingActions), and a
    // stopped action is only marked, so the one running a callback stays alive until it returns.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        detail::RunningAction& a = actions[i];
        if (a.cancelled || a.action->isDone()) continue;
        a.action->step(dt);
    }
    steppingActions = false;
    std::erase_if(actions, [](const detail::RunningAction& a) { return a.cancelled || a.action->isDone(); });
}

void Node::Internals::fireTimers(float dt) {
    if (timers.empty()) return;
    firingTimers = true;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        detail::Timer& t = timers[i];
        if (t.dead) continue;
        t.elapsed += dt;
        if (t.elapsed < t.interval - kTimerTolerance) continue;
        // Due. A repeating timer keeps its phase: the interval is taken off, the rest carries over. At
        // most one firing a frame; a frame longer than the interval leaves the rest for the next.
        const float since = static_cast<float>(t.elapsed);
        if (t.repeat) {
            t.elapsed = t.interval > 0 ? t.elapsed - t.interval : 0;
            if (t.elapsed < 0) t.elapsed = 0;
        } else {
            t.dead = true;  // before the call, so that the callback may schedule anew freely
        }
        // The callback may unschedule anything (it is only marked), schedule more (they wait in
        // incomingTimers, so `t` does not move) or remove the node (it lives to the end of the frame).
        t.callback(since);
    }
    firingTimers = false;
    std::erase_if(timers, [](const detail::Timer& t) { return t.dead; });
}

}  // namespace engine
