// Instant actions: they do their work at the first step they get and hand back all of its time.
#include <utility>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {
namespace {

// Runs one piece of work per start: start() clears a done flag, and the first step() sets it and
// calls the run() that each subclass supplies, here changing a node's visibility or calling a
// function. A finished action stays idle until it is started again, so a repeat can reuse the same
// object.
class InstantAction : public Action {
public:
    float duration() const override { return 0; }
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    float step(float dt) override {
        if (!done_) {
            // Set before run(), so a callback that steps this action again finds it finished and
            // is not called twice.
            done_ = true;
            run();
        }
        return dt < 0 ? 0 : dt;
    }
    bool isDone() const override { return done_; }

protected:
    virtual void run() = 0;

private:
    bool done_ = false;
};

class SetVisible final : public InstantAction {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    ActionPtr clone() const override { return std::make_unique<SetVisible>(visible_); }
    ActionPtr reverse() const override { return std::make_unique<SetVisible>(!visible_); }

private:
    void run() override {
        if (target_) target_->setVisible(visible_);
    }
    bool visible_;
};

class Call final : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    // The function object is copied: state captured by value is duplicated, while captured
    // pointers and references still lead to the same objects.
    ActionPtr clone() const override { return std::make_unique<Call>(fn_); }

private:
    void run() override {
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

}  // namespace

namespace act {

ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }

}  // namespace act
}  // namespace engine
