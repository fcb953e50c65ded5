// Start-up: the saved keys, the device profile and its log lines, the first scene, and the
// background and foreground hooks.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/game_application.h"
#include "app/game_state.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine/testing/temp_folder.h"
#include "menus/main_screen.h"
#include "support/game_harness.h"
#include "support/inside.h"
#include "support/menu_fixture.h"

namespace veldmoor::testing {
namespace {

const std::string kDeviceLine = "Device : IPAD \nWinSize :-> Width : 1024.00 || Height : 768.00";

GameOptions inFolder(const std::string& folder) {
    GameOptions options = menuOptions();
    options.dataFolder = folder;
    return options;
}

TEST(Startup, FreshInstallSavesThreeHintsAndTheRatio) {
    GameHarness h(menuOptions());
    EXPECT_EQ(totalHint, 3);
    EXPECT_EQ(h.storeInt("totalHint"), 3);
    EXPECT_EQ(h.storeFloat("adScaleRatio"), 1.0f);
    EXPECT_EQ(h.traceLines().back(), "store: flush");
    ASSERT_NE(h.screenAs<MainScreen>(), nullptr);
    EXPECT_FALSE(isIphone5);
}

TEST(Startup, SetsUpTheViewAndPreloadsTheMusicOnly) {
    GameHarness h(menuOptions());
    engine::Director& d = h.director();
    EXPECT_DOUBLE_EQ(d.frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(d.winSize().width, 1024);
    EXPECT_EQ(d.winSize().height, 768);
    // Nothing starts the music until the host's video ends.
    h.seconds(5);
    EXPECT_EQ(h.audioCalls(), (std::vector<std::string>{"music preload bg_new.mp3"}));
    ASSERT_EQ(h.androidLogLines().size(), 1u);
    EXPECT_EQ(h.androidLogLines()[0], "veldmoor: android[main]: nativeEntryPoint");
}

// A saved count loads as it is when it is one a player can have, else held to 0..kMaxHints (a
// damaged or edited store must not give 2147483647 hints that a gain would then overflow).
TEST(Startup, ASavedCountLoadsHeldToItsRangeAndTheRatioIsReset) {
    const engine::testing::TempFolder folder;  // outlives each harness, as the store outlives a run
    ASSERT_FALSE(folder.path().empty());
    struct Case {
        int saved;
        int loaded;
    };
    for (const Case c : {Case{0, 0}, Case{57, 57}, Case{kMaxHints, kMaxHints}, Case{kMaxHints + 1, kMaxHints},
                         Case{INT_MAX, kMaxHints}, Case{-4, 0}, Case{INT_MIN, 0}}) {
        {
            GameHarness before(inFolder(folder.path()), false);
            before.director().store().setInt("totalHint", c.saved);
            before.director().store().setFloat("adScaleRatio", 0.5f);
            ASSERT_TRUE(before.director().store().flush());
        }
        GameHarness h(inFolder(folder.path()));
        EXPECT_EQ(totalHint, c.loaded) << c.saved;
        EXPECT_EQ(h.storeInt("totalHint"), c.loaded) << c.saved;
        EXPECT_EQ(h.storeFloat("adScaleRatio"), 1.0f);
    }
}

TEST(Startup, DeviceLineIsWrittenBeforeAndAfterTheFirstScene) {
    GameHarness h(menuOptions());
    const std::vector<std::string>& lines = h.logLines();
    std::vector<std::size_t> device;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == kDeviceLine) device.push_back(i);
    ASSERT_EQ(device.size(), 2u);
    // The menu's creation asks for its ad between the two.
    const auto ad = std::find(lines.begin(), lines.end(), "--------jni->1/addShow_AD") - lines.begin();
    EXPECT_LT(device[0], static_cast<std::size_t>(ad));
    EXPECT_GT(device[1], static_cast<std::size_t>(ad));
}

struct DeviceCase {
    engine::Size window;
    const char* name;
    bool wide;
};

TEST(Startup, DeviceTableMatchesEitherOrientation) {
    const DeviceCase cases[] = {
        {{2048, 1536}, "I PAD AIR or RETINA", false},
        {{1536, 2048}, "I PAD AIR or RETINA", false},
        {{960, 640}, "IPHONE 4", false},
        {{1136, 1280}, "IPHONE 5 or 5s", true},
        {{1280, 1136}, "IPHONE 5 or 5s", true},
        // The real iPhone 5 size finds the iPhone 6 row, since row 3 pairs 1136 with 1280.
        {{1136, 640}, "IPHONE 6", true},
        {{750, 1334}, "IPHONE 6", true},
        {{2208, 1242}, "IPHONE 6+", true},
        {{1024, 768}, "IPAD", false},
        {{2048, 1535.99f}, "IPAD", false},
    };
    for (const DeviceCase& c : cases) {
        bool wide = !c.wide;
        EXPECT_STREQ(GameApplication::deviceName(c.window, &wide), c.name) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(wide, c.wide) << c.name;
    }
}

TEST(Startup, BackgroundHoldsTimeUntilForeground) {
    GameHarness h(menuOptions());
    h.background();
    EXPECT_FALSE(h.director().animating());
    h.seconds(3);
    // The menu's registration (due at 2.0 s) has not run: the tap goes unheard.
    h.tap(kNothingAt.x, kNothingAt.y);
    EXPECT_EQ(std::count(h.logLines().begin(), h.logLines().end(), "100.000000, 700.000000"), 0);
    h.foreground();
    EXPECT_TRUE(h.director().animating());
    h.seconds(2);
    h.tap(kNothingAt.x, kNothingAt.y);
    EXPECT_EQ(std::count(h.logLines().begin(), h.logLines().end(), "100.000000, 700.000000"), 1);
    EXPECT_EQ(inside(h.screenAs<MainScreen>()).freeHintReady, 1);
}

}  // namespace
}  // namespace veldmoor::testing
