#pragma once
// The game on the in-process harness: globals reset, the screens registered with the router, the
// emulated host of the runner, the application created and started as the platform does it, and
// any screen opened directly.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/scene.h"
#include "engine/testing/harness.h"
#include "runner/emulated_host.h"

namespace veldmoor::testing {

// The harness's options and the emulated host's table.
struct GameOptions : engine::testing::HarnessOptions {
    std::optional<std::set<std::string>> hostMethods;  // nullopt: all exist
    bool adFlag = true;
};

class GameHarness : public engine::testing::Harness {
public:
    // Resets the game's globals, then (unless `start` is false) starts the game like the runner.
    explicit GameHarness(GameOptions options = {}, bool start = true);
    // Deletes the application object (a real process never does; tests run many in one).
    ~GameHarness();

    // The native entry point, the drawing-surface hook and the start hook.
    void start();
    // Replaces the running scene and steps one frame, so the scene is running.
    void openScene(std::unique_ptr<engine::Scene> scene);

    runner::EmulatedHost& host() const;
    // "OnShowAd(8)", "GetAdFlag(10)", "OnExitGame()" in call order.
    std::vector<std::string> hostCalls() const { return host().calls(); }
    // The harness's recordings and the host's calls.
    void clearRecordings();
};

}  // namespace veldmoor::testing
