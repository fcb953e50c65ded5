#pragma once
// Input dispatch: touch and key events delivered to the listeners of the running scene's nodes,
// topmost node first (reverse draw order: children above their parent, negative z below it).
//
// Touches are one-by-one: a listener whose `began` returns true claims the touch (by id) and alone
// receives its moved, ended and cancelled events; a swallowing listener that claims hides the touch
// from every listener below. A touch that nobody claimed goes nowhere after began.
//
// Safety while dispatching: candidates are collected first (so a listener added meanwhile waits for
// the next event), each is held by shared_ptr while called (so removing it, or its node, inside its
// own callback is safe) and checked alive before each call (so a removed one is not called again).
#include <functional>
#include <memory>
#include <vector>

#include "engine/events.h"
#include "node_internals.h"

namespace engine {

class Node;

class InputDispatch {
public:
    void touch(Node* scene, TouchPhase phase, const Touch& touch);
    void key(Node* scene, int code, bool pressed);
    void wheel(Node* scene, ViewPoint at, float steps);
    void pan(Node* scene, ViewPoint from, ViewPoint to);
    // Forgets the claims of a touch (its end arrived while input was ignored).
    void dropClaims(int touchId);
    // Asked before each listener's touch began or key callback: once it answers true (the scene has
    // asked to be replaced), the rest of the event reaches no listener.
    void setHalted(std::function<bool()> halted) { halted_ = std::move(halted); }

private:
    struct Claim {
        int touchId = 0;
        std::shared_ptr<detail::TouchEntry> entry;
    };
    using TouchList = std::vector<std::shared_ptr<detail::TouchEntry>>;
    using KeyList = std::vector<std::shared_ptr<detail::KeyEntry>>;
    using ViewList = std::vector<std::shared_ptr<detail::ViewEntry>>;
    void began(Node* scene, const Touch& touch, TouchList& candidates);
    void followUp(TouchPhase phase, const Touch& touch, TouchList& claimed);
    // Calls `call` with each live listener of the scene that `get` picks from a node (keys or view
    // input), topmost first, until the scene asks to be replaced.
    template <class Entry, class Get, class Call>
    void toEveryListener(Node* scene, std::vector<std::shared_ptr<Entry>>& buffer, Get get, Call call);

    std::vector<Claim> claims_;
    TouchList touchBuffer_;  // reused between events
    KeyList keyBuffer_;
    ViewList viewBuffer_;
    int depth_ = 0;  // > 0 while dispatching (a nested dispatch uses a list of its own)
    std::function<bool()> halted_;
    bool halted() const { return halted_ && halted_(); }
};

}  // namespace engine
