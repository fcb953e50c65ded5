// Input dispatch (see input_dispatch.h).
#include "input_dispatch.h"

#include <algorithm>

namespace engine {
namespace {

// Appends the listeners of `node`'s subtree, topmost first: the children drawn above the node (z >= 0,
// last drawn first), then the node's own listeners in order of adding, then the children below it.
template <class Entry, class Get>
void collectTopFirst(Node& node, std::vector<std::shared_ptr<Entry>>& out, Get get) {
    // Worked order for children with z of -1, 0 and 2: the subtree of 2, the subtree of 0, the
    // node's own listeners, then the subtree of -1. Both loops share the index, so the second goes
    // on where the first met a negative z.
    const std::vector<Node*>& children = node.children();
    std::size_t i = children.size();
    while (i > 0 && children[i - 1]->zOrder() >= 0) collectTopFirst(*children[--i], out, get);
    for (const auto& e : get(node.internals()))
        if (e->alive) out.push_back(e);
    while (i > 0) collectTopFirst(*children[--i], out, get);
}

// Restores the count on every way out of a dispatch, an exception from a callback included; a
// count left raised would keep later events off the reused buffers.
struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
};

}  // namespace

void InputDispatch::dropClaims(int touchId) {
    std::erase_if(claims_, [touchId](const Claim& c) { return c.touchId == touchId; });
}

void InputDispatch::touch(Node* scene, TouchPhase phase, const Touch& t) {
    TouchList local;
    // Chosen before the guard raises the depth. A callback may dispatch another event while the
    // outer loop still walks touchBuffer_, so a nested call must not clear or refill that list.
    TouchList& list = depth_ == 0 ? touchBuffer_ : local;
    DepthGuard guard(depth_);
    list.clear();
    if (phase == TouchPhase::Began) {
        if (scene != nullptr) began(scene, t, list);
    } else {
        // Needs no scene: the claims themselves hold the listeners to call.
        followUp(phase, t, list);
    }
    list.clear();  // drops the references held for the calls
}

void InputDispatch::began(Node* scene, const Touch& t, TouchList& candidates) {
    dropClaims(t.id);  // a touch id that begins again starts afresh
    collectTopFirst(
        *scene, candidates, [](Node::Internals & in) -> auto& { return in.touchListeners; });
    for (const auto& entry : candidates) {
        if (halted()) break;
        // A listener without a began callback can't claim, so its moved, ended and cancelled
        // callbacks stay silent too.
        if (!entry->alive || !entry->listener.began) continue;
        const bool claimed = entry->listener.began(t);
        if (!claimed) continue;
        // The callback may have removed its own listener. Then no claim is stored, yet a
        // swallowing listener that returned true still ends the event below.
        if (entry->alive) claims_.push_back(Claim{t.id, entry});
        if (entry->listener.swallow) break;
    }
}

void InputDispatch::followUp(TouchPhase phase, const Touch& t, TouchList& claimed) {
    // Copied out because a callback may change claims_, by a nested dispatch for instance, which
    // would break a loop running over it.
    for (const Claim& c : claims_)
        if (c.touchId == t.id) claimed.push_back(c.entry);
    // Dropped before the callbacks run, so if one of them begins a new touch with the same id, the
    // new claims survive.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) dropClaims(t.id);
    for (const auto& entry : claimed) {
        if (!entry->alive) continue;
        const TouchListener& l = entry->listener;
        switch (phase) {
            case TouchPhase::Moved:
                if (l.moved) l.moved(t);
                break;
            case TouchPhase::Ended:
                if (l.ended) l.ended(t);
                break;
            case TouchPhase::Cancelled:
                if (l.cancelled) l.cancelled(t);
                break;
            case TouchPhase::Began: break;
        }
    }
}

// Unlike touches, these events have no claiming or swallowing: one listener's handling doesn't
// hide the event from those below. The depth is shared by all kinds of event, so a pan sent from
// inside a wheel callback gets its own list although both use viewBuffer_.
template <class Entry, class Get, class Call>
void InputDispatch::toEveryListener(Node* scene, std::vector<std::shared_ptr<Entry>>& buffer, Get get, Call call) {
    if (scene == nullptr) return;
    std::vector<std::shared_ptr<Entry>> local;
    auto& list = depth_ == 0 ? buffer : local;
    DepthGuard guard(depth_);
    list.clear();
    collectTopFirst(*scene, list, get);
    for (const auto& entry : list) {
        if (halted()) break;
        if (entry->alive) call(entry->listener);
    }
    // Lets go of the entries now, not at the next event, so removed listeners aren't kept alive by
    // the buffer.
    list.clear();
}

void InputDispatch::key(Node* scene, int code, bool pressed) {
    toEveryListener(
        scene, keyBuffer_, [](Node::Internals & in) -> auto& { return in.keyListeners; },
        [&](const KeyListener& l) {
            if (pressed) {
                if (l.pressed) l.pressed(code);
            } else {
                if (l.released) l.released(code);
            }
        });
}

void InputDispatch::wheel(Node* scene, ViewPoint at, float steps) {
    toEveryListener(
        scene, viewBuffer_, [](Node::Internals & in) -> auto& { return in.viewListeners; },
        [&](const ViewListener& l) {
            if (l.wheel) l.wheel(at, steps);
        });
}

void InputDispatch::pan(Node* scene, ViewPoint from, ViewPoint to) {
    toEveryListener(
        scene, viewBuffer_, [](Node::Internals & in) -> auto& { return in.viewListeners; },
        [&](const ViewListener& l) {
            if (l.pan) l.pan(from, to);
        });
}

}  // namespace engine
