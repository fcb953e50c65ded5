#pragma once
// Actions change a node over time. Build them with the factories in namespace engine::act and run
// them with Node::runAction. Timing: an action takes its first step in the frame after it was run;
// leftover time of a finished step of a sequence carries into the next step; instant actions run as
// soon as they are reached; a repeat costs no memory per repetition.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/math.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Total length in seconds (0 for instant actions).
    virtual float duration() const = 0;
    virtual std::unique_ptr<Action> clone() const = 0;
    // The reverse action where one exists (skew-by, move-by, delay, show, hide, and sequences,
    // spawns and repeats of those); null otherwise.
    virtual std::unique_ptr<Action> reverse() const { return nullptr; }

    // Stepping, used by the engine and by composite actions.
    // start(): bind to the target and read start values.
    virtual void start(Node* target) { target_ = target; }
    // Advance by dt seconds; returns the part of dt left over after the action finished (0 while
    // it runs). Must not allocate.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// An action of fixed length driven by progress t in [0, 1]; easing wraps these.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration() const override { return duration_; }
    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    // Set the target's state for progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;

private:
    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

namespace ease {
// Pure easing curves: progress 0..1 in, eased progress out.
float sineOut(float t);
float exponentialOut(float t);
float backOut(float t);
}  // namespace ease

namespace detail {
template <class Ptr, class... A>
std::vector<Ptr> listOf(A&&... actions) {
    std::vector<Ptr> v;
    v.reserve(sizeof...(actions));
    (v.push_back(std::forward<A>(actions)), ...);
    return v;
}
}  // namespace detail

namespace act {
IntervalPtr moveTo(float duration, Vec2 to);
IntervalPtr moveBy(float duration, Vec2 delta);
IntervalPtr scaleTo(float duration, float s);
IntervalPtr scaleTo(float duration, float sx, float sy);
IntervalPtr rotateTo(float duration, Vec3 degrees);  // 3-D rotation
IntervalPtr fadeTo(float duration, int opacity);
IntervalPtr skewBy(float duration, float dx, float dy);  // reverse(): skewBy(-dx, -dy)
IntervalPtr delay(float duration);
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> fn);
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);  // all at once; lasts as long as the longest
ActionPtr repeat(ActionPtr action, std::uint32_t times);
IntervalPtr easeSineOut(IntervalPtr inner);
IntervalPtr easeExponentialOut(IntervalPtr inner);
IntervalPtr easeBackOut(IntervalPtr inner);
// An interval wrapper of a spawn, so a group can be eased as one.
IntervalPtr together(std::vector<IntervalPtr> parts);

// Variadic conveniences: act::seq(a, b, c), act::all(a, b), act::allTimed(a, b).
template <class... A>
ActionPtr seq(A&&... steps) {
    return sequence(detail::listOf<ActionPtr>(std::forward<A>(steps)...));
}
template <class... A>
ActionPtr all(A&&... parts) {
    return spawn(detail::listOf<ActionPtr>(std::forward<A>(parts)...));
}
template <class... A>
IntervalPtr allTimed(A&&... parts) {
    return together(detail::listOf<IntervalPtr>(std::forward<A>(parts)...));
}
}  // namespace act

}  // namespace engine
