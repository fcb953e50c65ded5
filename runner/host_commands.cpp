#include "runner/host_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/host_callbacks.h"

namespace veldmoor::runner {

namespace {

std::optional<bool> parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<float> parseRatio(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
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
        return {};
    }
    return {};
}

}  // namespace veldmoor::runner
