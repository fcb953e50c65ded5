#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/application.h"

namespace veldmoor::testing {

GameHarness::GameHarness(engine::testing::HarnessOptions options, bool startNow)
    : engine::testing::Harness(std::move(options)) {
    resetGameState();
    if (startNow) start();
}

GameHarness::~GameHarness() { delete engine::Application::instance(); }

void GameHarness::start() {
    // One application per process: a second start replaces the first.
    delete engine::Application::instance();
    EXPECT_TRUE(launchGame());
}

void GameHarness::openScene(std::unique_ptr<engine::Scene> scene) {
    director().replaceScene(std::move(scene));
    frames(1);
}

}  // namespace veldmoor::testing
