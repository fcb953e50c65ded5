#pragma once
// Helpers shared by the action sources.
#include <memory>

#include "engine/action.h"

namespace engine::detail {

// The clone of an interval action as an interval action (every interval action clones to its own
// type; null when a foreign subclass does not).
inline IntervalPtr cloneInterval(const IntervalAction& action) {
    ActionPtr copy = action.clone();
    auto* interval = dynamic_cast<IntervalAction*>(copy.get());
    if (!interval) return nullptr;
    // The same object: ownership moves from the action pointer to the interval pointer.
    return IntervalPtr(static_cast<IntervalAction*>(copy.release()));
}

inline IntervalPtr asInterval(ActionPtr action) {
    auto* interval = dynamic_cast<IntervalAction*>(action.get());
    if (!interval) return nullptr;
    return IntervalPtr(static_cast<IntervalAction*>(action.release()));
}

}  // namespace engine::detail
