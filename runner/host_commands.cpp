/*
 * Turns a command name and its argument text into a callable that can be run later. Nothing is
 * called here, so a script can be checked with the same lookup that later runs it. An empty
 * function means the command is refused.
 */
#include "runner/host_commands.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/host_callbacks.h"
#include "engine/number_text.h"

namespace veldmoor::runner {

namespace {

std::optional<bool> parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Any finite number reaches the callback, which decides what ratio it takes.
std::optional<float> parseRatio(const std::string& text) {
    const std::optional<double> value = engine::parseDecimal(text);
    // A double such as 1e39 is above the largest float, about 3.4e38, and converting it would be
    // undefined, so it is refused before the cast.
    if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*value);
}

using BoolCallback = void (*)(bool);

struct BoolCommand {
    const char* name;
    BoolCallback callback;
};

constexpr BoolCommand kBoolCommands[] = {
    {"adcolony", host::rewardedVideoWasViewedAdcolony},
    {"vungle", host::rewardedVideoWasViewedVungle},
    {"chartboost", host::rewardVideowasViewedChartboost},
    {"admobPreloaded", host::admobFullscreenAdPreloaded},
    {"chartboostPreloaded", host::chartboostFullscreenAdPreloaded},
};

}  // namespace

std::function<void()> hostCommand(const std::string& name, const std::string& arg) {
    if (name == "successVideo" && arg.empty()) return host::successVideo;
    if (name == "onOver" && arg.empty()) return host::onOver;
    if (name == "scaleDownView" && arg.empty()) return host::scaleDownView;
    if (name == "scaleUpView") {
        if (auto ratio = parseRatio(arg)) return [r = *ratio] { host::scaleUpView(r); };
        return {};
    }
    for (const BoolCommand& command : kBoolCommands) {
        if (name != command.name) continue;
        if (auto value = parseBool(arg)) return [callback = command.callback, v = *value] { callback(v); };
        // The name matched but its argument did not: "vungle" with "yes" ends here with an empty
        // function.
        return {};
    }
    return {};
}

}  // namespace veldmoor::runner
