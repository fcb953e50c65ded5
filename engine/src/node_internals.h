#pragma once
// Node::Internals: what a node keeps for the engine (children, draw order, actions, timers and input
// listeners), and the helpers that the director and the input dispatch use on it. Not for game code.
//
// Re-entrancy. Callbacks run from inside these lists (an action's call, a timer, a listener) may stop,
// add or remove anything, including their own node. So:
//   - actions: while the director steps a node's actions, stopping them only marks them cancelled;
//     they are destroyed after the node's step. New actions wait in `incomingActions` until the next
//     frame's promotion, so the vector being stepped never grows.
//   - timers: the same, with `firingTimers`; new timers wait in `incomingTimers`.
//   - listeners: held by shared_ptr, so the dispatcher keeps the one it is calling alive; a removed
//     listener is marked dead at once and never called again.
//   - nodes: a detached node goes to the graveyard (see detachedNodes()) and is freed at step 5 of the
//     frame, so every Node* that the director or the dispatcher collected stays valid meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/node.h"

namespace engine {

namespace detail {

template <class Listener>
struct ListenerEntry {
    ListenerId id = 0;
    Node* node = nullptr;  // valid while alive
    Listener listener;
    bool alive = true;
};
using TouchEntry = ListenerEntry<TouchListener>;
using KeyEntry = ListenerEntry<KeyListener>;
using ViewEntry = ListenerEntry<ViewListener>;

struct RunningAction {
    ActionPtr action;
    bool cancelled = false;
};

struct Timer {
    TimerId id = 0;
    std::function<void(float)> callback;
    double interval = 0;  // seconds; one-shot: the delay
    double elapsed = 0;   // since the last firing (or since scheduling)
    bool repeat = true;
    bool dead = false;
};

// The process-wide list of detached nodes waiting to be freed. The director frees them at step 5 of
// each frame and when it is destroyed; without a director they wait (a bare-node unit test may call
// freeDetachedNodes() itself). One list for both cases keeps "alive until the end of the frame" true
// whether or not a director exists.
std::vector<std::unique_ptr<Node>>& detachedNodes();
// Frees every detached node (and whatever their destructors detach in turn).
void freeDetachedNodes();

}  // namespace detail

struct Node::Internals {
    // ---- hierarchy ----
    std::vector<std::unique_ptr<Node>> owned;  // children in order of adding
    std::vector<Node*> drawOrder;              // cached: ascending z, ties by arrival
    bool orderDirty = false;
    std::uint64_t arrival = 0;      // this node's order of adding among its siblings
    std::uint64_t nextArrival = 0;  // for this node's children
    // Set once the node is detached or its scene is replaced: from then on it never runs again.
    bool retired = false;

    // ---- actions ----
    std::vector<detail::RunningAction> actions;  // being stepped
    std::vector<ActionPtr> incomingActions;      // run since the last promotion
    bool steppingActions = false;

    // ---- scheduler ----
    bool updateScheduled = false;
    std::vector<detail::Timer> timers;          // advancing
    std::vector<detail::Timer> incomingTimers;  // scheduled since the last promotion
    bool firingTimers = false;
    TimerId nextTimerId = 1;

    // ---- input ----
    std::vector<std::shared_ptr<detail::TouchEntry>> touchListeners;  // in order of adding
    std::vector<std::shared_ptr<detail::KeyEntry>> keyListeners;
    std::vector<std::shared_ptr<detail::ViewEntry>> viewListeners;
    ListenerId nextListenerId = 1;

    // Children in draw order (re-sorted only when dirty).
    const std::vector<Node*>& sorted();
    // Moves the actions and timers added since the last frame into the stepped lists (step 3 start).
    void promote();
    // Steps the running actions by dt; finished and cancelled ones are destroyed afterwards.
    void stepActions(float dt);
    // Advances the timers by dt and fires those that are due.
    void fireTimers(float dt);
    // Each safe to call from inside the lists they empty (see Re-entrancy above).
    void stopActions();
    void stopTimers();  // and the every-frame hook
    void dropListeners();
    // Stops everything of this node alone: actions, timers, the every-frame hook and listeners.
    void stopOwn();
    // Marks the node and its whole subtree retired and stops them.
    static void retireTree(Node& node);
};

}  // namespace engine
