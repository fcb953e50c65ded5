#pragma once
// A fixture for the main menu: its pictures at known sizes, and helpers to wait for its phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/sprite.h"
#include "menus/main_screen.h"
#include "support/game_harness.h"
#include "support/inside.h"

namespace veldmoor::testing {

// Button centres of the main menu (design points).
inline constexpr engine::Vec2 kPlayAt{639.29f, 336.0f};
inline constexpr engine::Vec2 kSoundAt{639.29f, 231.14f};
inline constexpr engine::Vec2 kFreeHintsAt{924.0f, 384.0f};
inline constexpr engine::Vec2 kNothingAt{100.0f, 700.0f};
// When each button's intro has ended, counted from the menu's creation.
inline constexpr double kPlayReady = 2.8;
inline constexpr double kSoundReady = 3.3;

inline GameOptions menuOptions() {
    GameOptions options;
    options.assetPack = false;
    options.fixtures["MainScreen_1.png"] = {600, 180};
    options.fixtures["MainScreen_2.png"] = {1024, 768};
    options.fixtures["MainScreen_3.png"] = {1024, 768};
    options.fixtures["MainScreen_4.png"] = {300, 300};
    options.fixtures["MainScreen_5.png"] = {200, 80};
    options.fixtures["MainScreen_6.png"] = {200, 80};
    options.fixtures["MainScreen_9.png"] = {200, 80};
    options.fixtures["MainScreen_8.png"] = {200, 80};
    options.fixtures["MainScreen_10.png"] = {120, 120};
    options.fixtures["gettips.png"] = {400, 200};
    return options;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<GameHarness>(options()); }
    virtual GameOptions options() { return menuOptions(); }
    // A new harness with other options (one director at a time).
    void restart(GameOptions o, bool start = true) {
        harness.reset();
        harness = std::make_unique<GameHarness>(std::move(o), start);
    }

    GameHarness& h() { return *harness; }
    MainScreen* menu() const { return harness->screenAs<MainScreen>(); }
    engine::Sprite* slot(int i) const { return inside(menu()).pictures[i]; }
    void tap(engine::Vec2 at) { harness->tap(at.x, at.y); }

    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int logged(const std::string& line) const { return count(harness->logLines(), line); }
    int clicks() const { return count(harness->audioCalls(), "effect click_btn.mp3"); }
    int hostCalled(const std::string& call) const { return count(harness->hostCalls(), call); }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace veldmoor::testing
