/*
 * Puts the game on top of the engine's harness. The base is constructed first, with options
 * adapted to the game; then the globals are reset and the screens registered, and only after that
 * is the application launched, unless the test wants to do so itself. Tests then swap scenes and
 * read the emulated host's calls.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "app/game_config.h"
#include "app/game_reset.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/application.h"
#include "runner/game_screens.h"

namespace veldmoor::testing {

namespace {

engine::testing::HarnessOptions withGame(GameOptions options) {
    options.storeFileName = kStoreFileName;
    // Copies both host settings into the lambda, because returning the options as their base type
    // slices off the GameOptions fields.
    options.host = [methods = options.hostMethods, adFlag = options.adFlag] {
        return std::make_unique<runner::EmulatedHost>(methods, adFlag);
    };
    return options;
}

}  // namespace

GameHarness::GameHarness(GameOptions options, bool startNow) : engine::testing::Harness(withGame(std::move(options))) {
    resetGameState();
    registerGameScreens();
    if (startNow) start();
}

// This body runs before the base destructor, so the application goes while the harness still
// exists.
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

runner::EmulatedHost& GameHarness::host() const {
    // The harness's host is the one withGame made.
    return static_cast<runner::EmulatedHost&>(const_cast<engine::Director&>(director()).host());
}

void GameHarness::clearRecordings() {
    Harness::clearRecordings();
    host().clearCalls();
}

}  // namespace veldmoor::testing
