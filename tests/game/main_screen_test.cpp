// The main menu: its pictures, when it takes input, Play, Sound and the back key.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/director.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "support/inside.h"
#include "support/menu_fixture.h"

namespace veldmoor::testing {
namespace {

using MainMenu = MenuTest;

// Drives the main menu by taps, keys and the clock, and checks pictures, audio calls, log lines
// and host calls. The menu as a whole takes input 2.0 s after opening, and a button answers once
// its own intro is over. The globals sound and isIphone5 shape the screen when it is built, so
// tests that change them open or return to the menu afterwards. Play and Sound each react with a
// 0.6 s phase in which a further tap is ignored.
TEST_F(MainMenu, BuildsItsPicturesInSlotOrderWithTheBannerAndOverlayOnTop) {
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(slot(MainScreen::kUnusedSlot), nullptr);
    const std::vector<engine::Node*>& drawn = menu()->children();
    ASSERT_EQ(drawn.size(), 8u);
    // Children are drawn in this order, so slot 1 lies at the back, with slot 0 and then slot 2
    // above everything else.
    EXPECT_EQ(drawn.front(), slot(1));
    EXPECT_EQ(drawn[drawn.size() - 2], slot(0));
    EXPECT_EQ(drawn.back(), slot(2));
    EXPECT_EQ(inside(menu()).freeHintReady, 1);
    EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"GetAdFlag(10)", "OnShowAd(1)"}));
}

TEST_F(MainMenu, BannerSlidesInUprightsAndFlourishesEveryFourSeconds) {
    engine::Sprite* banner = slot(MainScreen::kBannerSlot);
    EXPECT_FLOAT_EQ(banner->skewX(), 10.0f);
    EXPECT_FLOAT_EQ(banner->position().x, -500.0f);
    h().seconds(0.6);
    EXPECT_FLOAT_EQ(banner->position().x, 613.08527f);
    EXPECT_NEAR(banner->skewX(), 0.0f, 1e-4);
    // At 4.6 s the banner is at the height of its flourish, enlarged and turned; a second later it
    // is back at rest.
    h().seconds(4.0);
    EXPECT_TRUE(banner->visible());
    EXPECT_FLOAT_EQ(banner->scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(banner->rotation3D().z, -20.0f);
    h().seconds(1.0);
    EXPECT_FLOAT_EQ(banner->scaleX(), 1.0f);
    EXPECT_NEAR(banner->rotation3D().z, 0.0f, 1e-4);
    // The one action left is what keeps the flourish repeating.
    EXPECT_EQ(banner->runningActionCount(), 1);
}

TEST_F(MainMenu, NoTouchNorBackKeyInTheFirstTwoSeconds) {
    h().seconds(1.98);
    tap(kNothingAt);
    h().back();
    EXPECT_EQ(logged("100.000000, 700.000000"), 0);
    EXPECT_EQ(logged("You pressed back button"), 0);
    // A single frame separates the ignored input from the accepted one.
    h().frames(1);
    tap(kNothingAt);
    h().back();
    EXPECT_EQ(logged("100.000000, 700.000000"), 1);
    EXPECT_EQ(logged("You pressed back button"), 1);
}

TEST_F(MainMenu, PlayWaitsForItsIntroThenOpensTheLocationSelect) {
    // One frame before Play is ready the tap must do nothing, not even click.
    h().seconds(kPlayReady - 1.0 / 60);
    tap(kPlayAt);
    EXPECT_EQ(clicks(), 0);
    h().frames(1);
    tap(kPlayAt);
    EXPECT_EQ(clicks(), 1);
    // Gone deaf at once: neither touches nor the back key reach it while it waits.
    tap(kSoundAt);
    h().back();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(logged("You pressed back button"), 0);
    EXPECT_EQ(sound, 1);
    // Stops one frame short of the 0.6 s wait, when the menu must still be there.
    h().seconds(0.6 - 1.0 / 60);
    EXPECT_NE(menu(), nullptr);
    // The call comes at 0.6 s; the scene changes at the start of the frame after it.
    h().frames(2);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_NE(h().screenAs<LevelScreen>(), nullptr);
}

TEST_F(MainMenu, SoundSwitchesTheMusicAndIgnoresATapWithinItsPulse) {
    h().seconds(kSoundReady);
    tap(kSoundAt);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(slot(MainScreen::kSoundSlot)->file(), "MainScreen_9.png");
    // Picture 9 stands for sound off and picture 6 for sound on.
    h().seconds(0.5);
    tap(kSoundAt);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(clicks(), 1);
    // Together with the 0.5 s above this completes the 0.6 s pulse, so the third tap counts.
    h().seconds(0.1);
    tap(kSoundAt);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(slot(MainScreen::kSoundSlot)->file(), "MainScreen_6.png");
    // The exact list fixes the order as well: the click comes before the pause, and the ignored
    // second tap leaves no trace.
    EXPECT_EQ(h().audioCalls(), (std::vector<std::string>{"music preload bg_new.mp3", "effect click_btn.mp3",
                                                          "music pause", "effect click_btn.mp3", "music resume"}));
}

TEST_F(MainMenu, SoundOffSurvivesATripToTheLocationSelectAndBack) {
    h().seconds(kSoundReady);
    tap(kSoundAt);
    h().seconds(0.6);
    tap(kPlayAt);
    // The extra frame is needed because the scene changes one frame after the 0.6 s call.
    h().seconds(0.6 + 1.0 / 60);
    ASSERT_NE(h().screenAs<LevelScreen>(), nullptr);
    // The location select has its own two seconds without input; before that the back key would be
    // ignored.
    h().seconds(2.0);
    h().back();
    h().frames(1);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(slot(MainScreen::kSoundSlot)->file(), "MainScreen_9.png");
    // Rebuilding the menu must not restart the music while sound is 0.
    EXPECT_EQ(count(h().audioCalls(), "music resume"), 0);
    EXPECT_EQ(sound, 0);
}

TEST_F(MainMenu, BackKeyAsksTheHostToEndTheGame) {
    h().seconds(2.0);
    h().clearRecordings();
    // Any key code other than the back key has to pass without a log line.
    h().key(engine::kKeyBack + 1);
    EXPECT_TRUE(h().logLines().empty());
    h().back();
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"You pressed back button", "--------jni->exitGameBySDK"}));
    EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"OnExitGame()"}));
    EXPECT_NE(menu(), nullptr);
}

TEST_F(MainMenu, WithoutOnExitGameTheBackKeyOnlyLogs) {
    GameOptions o = menuOptions();
    // The set names the methods the host offers; OnExitGame is left out.
    o.hostMethods = std::set<std::string>{"OnShowAd", "GetAdFlag"};
    restart(o);
    h().seconds(2.0);
    h().clearRecordings();
    h().back();
    // Both lines are still written, so they show that the exit was tried and not that the host
    // took it.
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"You pressed back button", "--------jni->exitGameBySDK"}));
    EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(MainMenu, TouchEndLogsLayerCoordinatesAlsoWhenSqueezed) {
    h().seconds(2.0);
    h().down(kNothingAt.x, kNothingAt.y);
    // A cancelled touch is logged like a lifted one, with the point where it ended.
    h().cancel(300.5f, 200.25f);
    EXPECT_EQ(logged("300.500000, 200.250000"), 1);

    isIphone5 = true;
    h().openScene(MainScreen::createScene());
    EXPECT_FLOAT_EQ(menu()->scaleX(), 0.8f);
    h().seconds(kPlayReady);
    // Near Play's left edge as drawn: the squeezed layer scales about the design area's centre, so
    // this point lies left of where the unsqueezed button would be.
    const engine::Vec2 nearLeftEdge{545.0f, 336.0f};
    // The squeeze pulls x = 545 towards the centre: 512 + 33 * 0.8 = 538.4.
    const engine::Vec2 drawn = menu()->convertToWorldSpace(nearLeftEdge);
    ASSERT_LT(drawn.x, slot(MainScreen::kPlaySlot)->boundingBox().minX);
    h().tap(drawn.x, drawn.y);
    EXPECT_EQ(clicks(), 1);
    // The recorded point is back in layer coordinates; the tolerance absorbs rounding from
    // converting out and back.
    EXPECT_NEAR(menu()->touchPoint().x, nearLeftEdge.x, 0.01);
    EXPECT_NEAR(menu()->touchPoint().y, nearLeftEdge.y, 0.01);
}

TEST_F(MainMenu, PicturesWithoutAButtonReactToNothing) {
    // Well past the opening of input, so the lack of a reaction can't be put down to the menu
    // still being deaf.
    h().seconds(5.0);
    for (int s : {0, 3, 7}) {
        const engine::Vec2 at = slot(s)->position();
        tap(at);
    }
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(sound, 1);
    EXPECT_NE(menu(), nullptr);
}

}  // namespace
}  // namespace veldmoor::testing
