// Actions made of actions: sequence, spawn and repeat. They step their parts in place and restart
// them, so running costs no allocation, however many repetitions a repeat has.
#include <algorithm>
#include <utility>

#include "engine/action.h"

namespace engine {
namespace {

std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    std::erase(actions, nullptr);
    return actions;
}

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> copies;
    copies.reserve(actions.size());
    for (const ActionPtr& a : actions) copies.push_back(a->clone());
    return copies;
}

// Fills `out` with the reverse of every action; false when one of them has none.
bool reverseAll(const std::vector<ActionPtr>& actions, std::vector<ActionPtr>& out) {
    out.reserve(actions.size());
    for (const ActionPtr& a : actions) {
        ActionPtr r = a->reverse();
        if (!r) return false;
        out.push_back(std::move(r));
    }
    return true;
}

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(withoutNulls(std::move(steps))) {
        for (const ActionPtr& s : steps_) duration_ += s->duration();
    }
    float duration() const override { return duration_; }
    ActionPtr clone() const override { return std::make_unique<Sequence>(cloneAll(steps_)); }
    ActionPtr reverse() const override {
        std::vector<ActionPtr> reversed;
        if (!reverseAll(steps_, reversed)) return nullptr;
        std::reverse(reversed.begin(), reversed.end());
        return std::make_unique<Sequence>(std::move(reversed));
    }
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        done_ = false;
        if (!steps_.empty()) steps_.front()->start(target);
    }
    // Each finished step hands its leftover time to the next, so instants and zero-length steps
    // that follow run in this same step.
    float step(float dt) override {
        if (done_) return dt;
        float left = std::max(dt, 0.0f);
        while (index_ < steps_.size()) {
            left = steps_[index_]->step(left);
            if (!steps_[index_]->isDone()) return 0;
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }

private:
    std::vector<ActionPtr> steps_;
    float duration_ = 0;
    std::size_t index_ = 0;
    bool done_ = false;
};

class Spawn final : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(withoutNulls(std::move(parts))) {
        for (const ActionPtr& p : parts_) duration_ = std::max(duration_, p->duration());
    }
    float duration() const override { return duration_; }
    ActionPtr clone() const override { return std::make_unique<Spawn>(cloneAll(parts_)); }
    ActionPtr reverse() const override {
        std::vector<ActionPtr> reversed;
        if (!reverseAll(parts_, reversed)) return nullptr;
        return std::make_unique<Spawn>(std::move(reversed));
    }
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
        for (const ActionPtr& p : parts_) p->start(target);
    }
    // Finished when the longest part is; what is left over is what that last part left over.
    float step(float dt) override {
        if (done_) return dt;
        dt = std::max(dt, 0.0f);
        bool allDone = true;
        float left = dt;
        for (const ActionPtr& p : parts_) {
            if (p->isDone()) continue;
            const float partLeft = p->step(dt);
            if (p->isDone())
                left = std::min(left, partLeft);
            else
                allDone = false;
        }
        if (!allDone) return 0;
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }

private:
    std::vector<ActionPtr> parts_;
    float duration_ = 0;
    bool done_ = false;
};

// Restarts the one inner action for each pulse; a pulse of zero length runs all remaining pulses
// in the same step, as instants do.
class Repeat final : public Action {
public:
    Repeat(ActionPtr inner, std::uint32_t times) : inner_(std::move(inner)), times_(times), done_(times == 0) {}
    float duration() const override { return inner_->duration() * static_cast<float>(times_); }
    ActionPtr clone() const override { return std::make_unique<Repeat>(inner_->clone(), times_); }
    ActionPtr reverse() const override {
        ActionPtr r = inner_->reverse();
        return r ? std::make_unique<Repeat>(std::move(r), times_) : nullptr;
    }
    void start(Node* target) override {
        Action::start(target);
        pulses_ = 0;
        done_ = times_ == 0;
        if (!done_) inner_->start(target);
    }
    float step(float dt) override {
        if (done_) return dt;
        float left = std::max(dt, 0.0f);
        for (;;) {
            left = inner_->step(left);
            if (!inner_->isDone()) return 0;
            if (++pulses_ >= times_) break;
            inner_->start(target_);
        }
        done_ = true;
        return left;
    }
    bool isDone() const override { return done_; }

private:
    ActionPtr inner_;
    std::uint32_t times_;
    std::uint32_t pulses_ = 0;
    bool done_;
};

}  // namespace

namespace act {

ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
ActionPtr repeat(ActionPtr action, std::uint32_t times) {
    if (!action) return nullptr;
    return std::make_unique<Repeat>(std::move(action), times);
}

}  // namespace act
}  // namespace engine
