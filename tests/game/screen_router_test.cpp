/*
 * Drives the router through a started game and checks what ends up on screen. The table-driven
 * test sets a bunch and level, asks for a screen and compares both the scene's type name and the
 * trace line with its row. Two further tests cover popups, which are created without being shown,
 * and a router with nothing registered, which must refuse through its return values and
 * diagnostics.
 */
#include "app/screen_router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/scene.h"
#include "menus/level_complete.h"
#include "menus/pause_screen.h"
#include "support/game_harness.h"
#include "support/inside.h"

namespace veldmoor::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Route {
    ScreenId id;
    Transition transition;
    const char* screen;
    const char* trace;
};

class ScreenRouterRoute : public ::testing::TestWithParam<Route> {};

// Every screen is reached by its id, with the fade asked for; the running game starts at the menu.
TEST_P(ScreenRouterRoute, OpensTheRegisteredScreen) {
    GameHarness h;  // the asset pack's pictures
    whichBunch = 1;
    whichLevel = 3;
    // Lets the launched game run a frame first, so that clearing drops the trace of its own start
    // and only what goTo causes is left.
    h.frames(1);
    h.clearRecordings();
    ASSERT_TRUE(router().goTo(GetParam().id, GetParam().transition));
    // Outlasts the 0.3 s cross-fade, so the Cut and CrossFade rows can share one wait.
    h.seconds(0.5);
    ASSERT_NE(h.screen(), nullptr);
    EXPECT_EQ(h.screen()->typeName(), GetParam().screen);
    // Contains compares whole lines, so a Cut row is not satisfied by a line that ends in
    // "(cross-fade 0.3)".
    EXPECT_THAT(h.traceLines(), Contains(GetParam().trace));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenRouterRoute,
    ::testing::Values(
        Route{ScreenId::MainMenu, Transition::Cut, "MainScreen", "scene: MainScreen"},
        Route{ScreenId::MainMenu, Transition::CrossFade, "MainScreen", "scene: MainScreen (cross-fade 0.3)"},
        Route{ScreenId::LocationSelect, Transition::CrossFade, "LevelScreen", "scene: LevelScreen (cross-fade 0.3)"},
        Route{ScreenId::LevelSelect, Transition::Cut, "SubLevelScreen", "scene: SubLevelScreen"},
        Route{ScreenId::Playarea, Transition::Cut, "Playarea_CrimeCity_2", "scene: Playarea_CrimeCity_2"}));

TEST(ScreenRouter, ThePopupsCarryWhatTheyAreToldToShow) {
    GameHarness h;
    auto pause = router().createPopup(PopupId::Pause);
    EXPECT_NE(dynamic_cast<PauseScreen*>(pause.get()), nullptr);
    auto result = router().createPopup(PopupId::LevelResult, {true, 75});
    auto* popup = dynamic_cast<LevelComplete*>(result.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(inside(popup).isCompleted);
    EXPECT_EQ(inside(popup).remainingSeconds, 75);
}

TEST(ScreenRouter, AnUnregisteredScreenLeavesTheRunningSceneAndSaysSo) {
    GameHarness h;
    h.frames(1);
    engine::Scene* running = h.scene();
    h.clearRecordings();
    // A separate instance with no registrations; the harness filled the one that router() returns.
    const ScreenRouter empty;
    EXPECT_FALSE(empty.goTo(ScreenId::LevelSelect));
    EXPECT_EQ(empty.createPopup(PopupId::Pause), nullptr);
    // A wrongly queued scene change would take effect in this frame, before the pointers are
    // compared.
    h.frames(1);
    EXPECT_EQ(h.scene(), running);
    EXPECT_THAT(h.diagnostics(), ElementsAre(HasSubstr("no screen is registered as the level select"),
                                             HasSubstr("no popup is registered as the pause popup")));
}

}  // namespace
}  // namespace veldmoor::testing
