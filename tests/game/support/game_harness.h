#pragma once
// The game on the in-process harness: globals reset, the application created and started as the
// platform does it, and any screen opened directly.
#include <memory>
#include "engine/scene.h"
#include "engine/testing/harness.h"

namespace veldmoor::testing {

class GameHarness : public engine::testing::Harness {
public:
    // Resets the game's globals, then (unless `start` is false) starts the game like the runner.
    explicit GameHarness(engine::testing::HarnessOptions options = {}, bool start = true);
    // Deletes the application object (a real process never does; tests run many in one).
    ~GameHarness();

    // The native entry point, the drawing-surface hook and the start hook.
    void start();
    // Replaces the running scene and steps one frame, so the scene is running.
    void openScene(std::unique_ptr<engine::Scene> scene);
};

}  // namespace veldmoor::testing
