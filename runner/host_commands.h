#pragma once
// The host callbacks a script may call by name: successVideo, onOver, scaleUpView R, scaleDownView,
// and adcolony, vungle, chartboost, admobPreloaded, chartboostPreloaded with true or false.
#include <functional>
#include <string>

namespace veldmoor::runner {

// The callback with its argument bound, or empty when the name or the argument does not fit.
std::function<void()> hostCommand(const std::string& name, const std::string& arg);

}  // namespace veldmoor::runner
