// A screen that has asked to be replaced (by the back key, a button, any scene change) takes no
// further input, even later in the same frame, before the change is made.
#include <gtest/gtest.h>

#include "menus/level_screen.h"
#include "menus/sub_level_screen.h"
#include "support/inside.h"
#include "support/select_screen_fixture.h"

namespace veldmoor::testing {
namespace {

constexpr engine::Vec2 kFirstCard{327.68f, 384};
constexpr engine::Vec2 kFirstThumb{234.45782f, 536.749f};

class ReplacedScreen : public SelectScreenTest {
protected:
    // A select screen opened, listening, and its recordings cleared.
    void openListening(std::unique_ptr<engine::Scene> scene) {
        h().openScene(std::move(scene));
        h().seconds(2.0);
        h().clearRecordings();
    }
    // After the screen has asked to leave: a tap that would choose something gets nowhere.
    void expectTapIgnored(engine::Vec2 at, const char* leftFor) {
        const int bunch = whichBunch, level = whichLevel;
        const engine::Node* layer = h().screen();
        const int sounds = choiceSounds() + clicks();
        tapAt(at);
        EXPECT_EQ(whichBunch, bunch);
        EXPECT_EQ(whichLevel, level);
        EXPECT_EQ(choiceSounds() + clicks(), sounds);
        EXPECT_EQ(burstOn(layer), nullptr);
        h().frames(1);
        EXPECT_EQ(screenName(), leftFor);
    }
};

TEST_F(ReplacedScreen, LocationSelectAfterTheBackKey) {
    openListening(LevelScreen::createScene());
    h().back();
    expectTapIgnored(kFirstCard, "MainScreen");
}

TEST_F(ReplacedScreen, LocationSelectAfterHome) {
    openListening(LevelScreen::createScene());
    tapAt(inside(h().screenAs<LevelScreen>()).cornerButton->position());
    expectTapIgnored(kFirstCard, "MainScreen");
}

TEST_F(ReplacedScreen, LevelSelectAfterTheBackKey) {
    whichBunch = 1;
    openListening(SubLevelScreen::createScene());
    h().back();
    expectTapIgnored(kFirstThumb, "LevelScreen");
}

TEST_F(ReplacedScreen, LevelSelectAfterAnyOtherSceneChange) {
    openListening(SubLevelScreen::createScene());
    h().director().replaceScene(LevelScreen::createScene());
    expectTapIgnored(kFirstThumb, "LevelScreen");
}

}  // namespace
}  // namespace veldmoor::testing
