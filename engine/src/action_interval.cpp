// Interval actions: the timing of IntervalAction and the actions that change one property over time.
#include <algorithm>
#include <cmath>

#include "action_support.h"
#include "engine/action.h"
#include "engine/node.h"

namespace engine {

namespace {
// Elapsed time is summed in float over hundreds of frames; an interval counts as finished when it
// is this close to its length, so a 4 s wait at 60 frames a second ends on frame 240, not 241.
constexpr float kFinishTolerance = 1e-4f;
}  // namespace

// Rewinds the clock so one object can run many times. Subclasses call this first and then read
// their starting value from the node, so a change is measured from where the node stands at start,
// not when the action was made.
void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

// Advances the clock and returns the time not used, which a sequence passes to its next action.
// With a length of 0.5, 0.4 elapsed and a dt of 0.25, the clock reaches 0.65, update(1) runs and
// 0.15 is returned.
float IntervalAction::step(float dt) {
    if (done_) return dt;
    if (dt < 0) dt = 0;
    // Handled apart because the progress below divides by the length; the whole dt is left over.
    if (duration_ <= 0) {
        done_ = true;
        update(1.0f);
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kFinishTolerance >= duration_) {
        done_ = true;
        update(1.0f);
        // The tolerance can end the interval just short of its length, making the difference
        // negative, so it is held at 0.
        return std::max(0.0f, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

namespace {

// Exactly `to` at the end: from + (to - from) may miss it by a rounding step.
Vec2 lerp(Vec2 from, Vec2 to, float t) { return t == 1 ? to : from + (to - from) * t; }
// t is not clamped: an easing curve that overshoots passes values above 1, and the result then
// goes beyond the goal for a while.
float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

class MoveTo final : public IntervalAction {
public:
    MoveTo(float duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration(), to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    void update(float t) override {
        if (target_) target_->setPosition(lerp(from_, to_, t));
    }

private:
    Vec2 to_;
    Vec2 from_;
};

class MoveBy final : public IntervalAction {
public:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration(), delta_); }
    // The reverse undoes the distance from wherever the node stands when it starts; it does not
    // remember the original position.
    ActionPtr reverse() const override { return std::make_unique<MoveBy>(duration(), delta_ * -1.0f); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->position();
    }
    void update(float t) override {
        // Computed from the starting position each time, not added to the current one, so rounding
        // errors do not pile up. Anything else that moves the node meanwhile is overwritten at the
        // next update.
        if (target_) target_->setPosition(from_ + delta_ * t);
    }

private:
    Vec2 delta_;
    Vec2 from_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration(), toX_, toY_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) {
            fromX_ = target->scaleX();
            fromY_ = target->scaleY();
        }
    }
    // Both axes share one progress value, so they arrive together however far each has to go.
    void update(float t) override {
        if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

// Each axis goes straight from its start angle to its goal (no wrapping to the shorter way round),
// so the goal is reached exactly as written.
class RotateTo final : public IntervalAction {
public:
    RotateTo(float duration, Vec3 to) : IntervalAction(duration), to_(to) {}
    ActionPtr clone() const override { return std::make_unique<RotateTo>(duration(), to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->rotation3D();
    }
    // From 350 to 10 degrees, halfway is 180: the node turns back through 340 degrees, not forward
    // through 20.
    void update(float t) override {
        if (target_)
            target_->setRotation3D({lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t), lerp(from_.z, to_.z, t)});
    }

private:
    Vec3 to_;
    Vec3 from_;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(float duration, int to) : IntervalAction(duration), to_(std::clamp(to, 0, 255)) {}
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration(), to_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) from_ = target->opacity();
    }
    void update(float t) override {
        if (!target_) return;
        // Rounds to the nearest level instead of cutting off: fading from 255 to 0, halfway is
        // 127.5 and gives 128.
        const long value = std::lround(lerp(static_cast<float>(from_), static_cast<float>(to_), t));
        // The goal is already in range, but overshooting progress can leave it: from 0 to 255 at t
        // = 1.2 gives 306, held to 255.
        target_->setOpacity(static_cast<int>(std::clamp(value, 0L, 255L)));
    }

private:
    int to_;
    int from_ = 255;
};

// Like MoveBy, adds a share of the change to the skew read at start, so its reverse only needs the
// signs flipped.
class SkewBy final : public IntervalAction {
public:
    SkewBy(float duration, float dx, float dy) : IntervalAction(duration), dx_(dx), dy_(dy) {}
    ActionPtr clone() const override { return std::make_unique<SkewBy>(duration(), dx_, dy_); }
    ActionPtr reverse() const override { return std::make_unique<SkewBy>(duration(), -dx_, -dy_); }
    void start(Node* target) override {
        IntervalAction::start(target);
        if (target) {
            fromX_ = target->skewX();
            fromY_ = target->skewY();
        }
    }
    void update(float t) override {
        if (!target_) return;
        target_->setSkewX(fromX_ + dx_ * t);
        target_->setSkewY(fromY_ + dy_ * t);
    }

private:
    float dx_, dy_;
    float fromX_ = 0, fromY_ = 0;
};

class Delay final : public IntervalAction {
public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    ActionPtr clone() const override { return std::make_unique<Delay>(duration()); }
    // A wait is its own reverse; returning null here would make any sequence containing a delay
    // irreversible.
    ActionPtr reverse() const override { return clone(); }
    // Nothing to change on the node: the wait comes entirely from the clock in
    // IntervalAction::step().
    void update(float) override {}
};

}  // namespace

namespace act {

// These return interval pointers, not plain action pointers, so the results can be passed to the
// easing wrappers and together().
IntervalPtr moveTo(float duration, Vec2 to) { return std::make_unique<MoveTo>(duration, to); }
IntervalPtr moveBy(float duration, Vec2 delta) { return std::make_unique<MoveBy>(duration, delta); }
IntervalPtr scaleTo(float duration, float s) { return std::make_unique<ScaleTo>(duration, s, s); }
IntervalPtr scaleTo(float duration, float sx, float sy) { return std::make_unique<ScaleTo>(duration, sx, sy); }
IntervalPtr rotateTo(float duration, Vec3 degrees) { return std::make_unique<RotateTo>(duration, degrees); }
IntervalPtr fadeTo(float duration, int opacity) { return std::make_unique<FadeTo>(duration, opacity); }
IntervalPtr skewBy(float duration, float dx, float dy) { return std::make_unique<SkewBy>(duration, dx, dy); }
IntervalPtr delay(float duration) { return std::make_unique<Delay>(duration); }

}  // namespace act
}  // namespace engine
