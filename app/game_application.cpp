/*
 * Starts the game: sets up the director, classifies the window against a device table, opens the
 * first scene and then settles the saved values. The design resolution is set before checkDevice
 * reads the window size, and the wide-screen flag is set before the main menu is built, so that
 * the menu can be laid out by it. Going to the background and back only stops and restarts the
 * animation.
 */
#include "app/game_application.h"

#include <array>

#include "app/effects.h"
#include "app/game_config.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace veldmoor {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
constexpr const char* kNoMatchName = "IPAD";

struct DeviceRow {
    float a;
    float b;
    const char* name;
    bool wide;  // sets isIphone5
};

// Sizes in design points, matched in either orientation. Row 3 pairs 1136 with 1280, not 640.
constexpr std::array<DeviceRow, 6> kDevices{{
    {2048, 1536, "I PAD AIR or RETINA", false},
    {960, 640, "IPHONE 4", false},
    {1136, 1280, "IPHONE 5 or 5s", true},
    {1334, 750, "IPHONE 6", true},
    {640, 1136, "IPHONE 6", true},
    {2208, 1242, "IPHONE 6+", true},
}};

void logDevice(const char* name, engine::Size window) {
    engine::log("Device : %s \nWinSize :-> Width : %0.2f || Height : %0.2f", name, static_cast<double>(window.width),
                static_cast<double>(window.height));
}

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::current();
    director.setStatsDisplay(false);
    director.setFrameInterval(kFrameInterval);
    director.setDesignResolution(kDesignSize);
    director.audio().preloadMusic(kBackgroundMusic);

    checkDevice();

    engine::KeyValueStore& store = director.store();
    // Replaces the ratio an earlier run may have left; the flush inside saveTotalHint below writes
    // it out too.
    store.setFloat(keys::kAdScaleRatio, 1.0f);
    // With nothing saved this gives 3; a stored -5 becomes 0 and 20000 becomes 9999, and the
    // corrected count is saved back.
    totalHint = saneHintCount(store.getInt(keys::kTotalHint, kStartHints));
    saveTotalHint();
    return true;
}

void GameApplication::applicationDidEnterBackground() { engine::Director::current().stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { engine::Director::current().startAnimation(); }

const char* GameApplication::deviceName(engine::Size window, bool* wide) {
    for (const DeviceRow& row : kDevices) {
        // Exact comparison, so only whole table sizes match: 1136 by 640 passes over row 3 and
        // matches row 5 turned round, giving "IPHONE 6" and wide; 1024 by 768 matches no row.
        const bool matches = (window.width == row.a && window.height == row.b) ||
                             (window.width == row.b && window.height == row.a);
        if (!matches) continue;
        if (wide) *wide = row.wide;
        return row.name;
    }
    if (wide) *wide = false;
    return kNoMatchName;
}

void GameApplication::checkDevice() {
    engine::Director& director = engine::Director::current();
    const engine::Size window = director.winSize();
    bool wide = false;
    const char* name = deviceName(window, &wide);
    if (wide) isIphone5 = true;  // never set back to false here

    logDevice(name, window);
    router().runFirst(ScreenId::MainMenu);
    logDevice(name, window);
}

}  // namespace veldmoor
