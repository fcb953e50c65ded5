// Long random storms over every screen: the game must never crash, hang or break an invariant,
// whatever is pressed, in whatever order, with whatever the host sends meanwhile. A failure reports
// its seed and the last inputs; VELDMOOR_STORM_ECHO=1 prints every step, VELDMOOR_STORM_STEPS=N runs
// longer storms by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "app/game_state.h"
#include "storm/tap_storm.h"
#include "support/game_harness.h"

namespace veldmoor::soak {
namespace {

// The storm's own length unless VELDMOOR_STORM_STEPS asks for another.
StormStyle withSteps(StormStyle style) {
    if (const char* steps = std::getenv("VELDMOOR_STORM_STEPS"); steps != nullptr && std::atoi(steps) > 0)
        style.steps = std::atoi(steps);
    return style;
}

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

// Runs one storm on a game already started and reports what it reached.
void runStorm(testing::GameHarness& harness, std::uint64_t seed, StormStyle style = {}) {
    TapStorm storm(harness, seed, withSteps(style));
    if (const std::string broken = storm.run(); !broken.empty()) ADD_FAILURE() << broken;
    std::cout << "storm " << seed << ": " << storm.framesRun() << " frames; at most " << storm.invariants().mostFound()
              << " objects found; screens reached: " << listed(storm.invariants().screensSeen()) << "\n";
}

class TapStormTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(TapStormTest, EveryInvariantHoldsOnAFreshInstall) {
    testing::GameHarness harness;
    runStorm(harness, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TapStormTest, ::testing::Values(1u, 2u, 3u, 20240611u, 0xfeedfaceu));

TEST(TapStormVariants, SqueezedLayersOfTheWideScreenProfile) {
    testing::GameHarness harness({}, false);
    isIphone5 = true;  // as the device profile would set it, before the first screen is built
    harness.start();
    StormStyle style;
    style.squeezed = true;
    runStorm(harness, 77, style);
}

TEST(TapStormVariants, HostWithoutAnyMethod) {
    testing::GameOptions options;
    options.hostMethods = std::set<std::string>{};
    testing::GameHarness harness(options);
    runStorm(harness, 99);
}

TEST(TapStormVariants, SlowPlayerWhoseCountdownsRunOut) {
    testing::GameHarness harness;
    StormStyle style;
    style.steps = 500;
    style.aimPercent = 40;
    style.longWaitFrames = 60 * 60;
    runStorm(harness, 4242, style);
}

}  // namespace
}  // namespace veldmoor::soak
