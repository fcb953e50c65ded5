// Interval actions that reshape the progress of others: easing wrappers and together(), a spawn
// that is itself an interval so a whole group can be eased as one.
#include <algorithm>
#include <utility>

#include "action_support.h"
#include "engine/action.h"

namespace engine {
namespace {

using Curve = float (*)(float);

class Eased final : public IntervalAction {
public:
    Eased(IntervalPtr inner, Curve curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    ActionPtr clone() const override {
        IntervalPtr inner = detail::cloneInterval(*inner_);
        if (!inner) return nullptr;
        return std::make_unique<Eased>(std::move(inner), curve_);
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    // The end is passed on as exactly 1 so the inner action lands on its goal.
    void update(float t) override { inner_->update(t >= 1.0f ? 1.0f : curve_(t)); }

private:
    IntervalPtr inner_;
    Curve curve_;
};

float longest(const std::vector<IntervalPtr>& parts) {
    float d = 0;
    for (const IntervalPtr& p : parts) d = std::max(d, p->duration());
    return d;
}

std::vector<IntervalPtr> withoutNulls(std::vector<IntervalPtr> parts) {
    std::erase(parts, nullptr);
    return parts;
}

class Together final : public IntervalAction {
public:
    explicit Together(std::vector<IntervalPtr> parts) : Together(withoutNulls(std::move(parts)), 0) {}
    ActionPtr clone() const override {
        std::vector<IntervalPtr> copies;
        copies.reserve(parts_.size());
        for (const IntervalPtr& p : parts_) {
            IntervalPtr c = detail::cloneInterval(*p);
            if (!c) return nullptr;
            copies.push_back(std::move(c));
        }
        return std::make_unique<Together>(std::move(copies));
    }
    ActionPtr reverse() const override {
        std::vector<IntervalPtr> reversed;
        reversed.reserve(parts_.size());
        for (const IntervalPtr& p : parts_) {
            IntervalPtr r = detail::asInterval(p->reverse());
            if (!r) return nullptr;
            reversed.push_back(std::move(r));
        }
        return std::make_unique<Together>(std::move(reversed));
    }
    void start(Node* target) override {
        IntervalAction::start(target);
        for (const IntervalPtr& p : parts_) p->start(target);
    }
    // The longest parts follow the (possibly eased, overshooting) progress as given; shorter parts
    // run faster and hold at their end.
    void update(float t) override {
        const float total = duration();
        for (const IntervalPtr& p : parts_) {
            const float d = p->duration();
            if (d >= total)
                p->update(t);
            else if (d <= 0)
                p->update(1.0f);
            else
                p->update(std::min(1.0f, t * total / d));
        }
    }

private:
    Together(std::vector<IntervalPtr> parts, int) : IntervalAction(longest(parts)), parts_(std::move(parts)) {}
    std::vector<IntervalPtr> parts_;
};

IntervalPtr eased(IntervalPtr inner, Curve curve) {
    if (!inner) return nullptr;
    return std::make_unique<Eased>(std::move(inner), curve);
}

}  // namespace

namespace act {

IntervalPtr easeSineOut(IntervalPtr inner) { return eased(std::move(inner), ease::sineOut); }
IntervalPtr easeExponentialOut(IntervalPtr inner) { return eased(std::move(inner), ease::exponentialOut); }
IntervalPtr easeBackOut(IntervalPtr inner) { return eased(std::move(inner), ease::backOut); }
IntervalPtr together(std::vector<IntervalPtr> parts) { return std::make_unique<Together>(std::move(parts)); }

}  // namespace act
}  // namespace engine
