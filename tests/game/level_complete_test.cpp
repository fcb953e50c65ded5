// The level result popup: stars by the seconds left, the two titles, 2.0 s without input, and the
// four ways on.
#include <gtest/gtest.h>

#include "app/screen.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

// Puts a result popup on a running play area, moves the clock and checks what the popup shows and
// where each button leads. A level has to be opened first, because the popup is added to the
// current play area. The buttons act on the global whichLevel, so it is checked together with the
// scene that opens. Recordings are cleared before a tap whose trace or log is checked, which keeps
// earlier scenes out of the result.
class LevelResult : public PlayareaTest {
protected:
    // Lays a result popup over the running play area the way the play area does.
    LevelComplete* showPopup(bool completed, int seconds) {
        // Both fields are filled while the popup is still unattached, so the first frame it runs
        // already has the result.
        auto popup = createScreen<LevelComplete>();
        inside(popup).isCompleted = completed;
        inside(popup).remainingSeconds = seconds;
        return area()->add(std::move(popup), Playarea::kResultZ);
    }
    static int visibleStars(const LevelComplete* popup) {
        int n = 0;
        // A star that shows must also have reached full size, so a sample taken while one is still
        // growing fails here.
        for (const engine::Sprite* star : {inside(popup).star1, inside(popup).star2, inside(popup).star3})
            if (star->visible()) {
                EXPECT_FLOAT_EQ(star->scaleX(), 1.0f);
                ++n;
            }
        return n;
    }
};

TEST_F(LevelResult, StarsFollowTheSecondsLeft) {
    // The cases sit on both sides of each threshold: 60 gives one star and 61 two, 120 gives two
    // and 121 three. Zero seconds left still earns one.
    const struct { int seconds, stars; } cases[] = {{0, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}, {179, 3}};
    openPlaying(0, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        LevelComplete* popup = showPopup(true, c.seconds);
        h().seconds(0.05);
        EXPECT_EQ(inside(popup).title, nullptr);
        EXPECT_EQ(visibleStars(popup), 0);
        h().seconds(1.4);
        EXPECT_EQ(visibleStars(popup), c.stars);
        ASSERT_NE(inside(popup).title, nullptr);
        EXPECT_EQ(inside(popup).title->file(), "Popup_levelcompleted.png");
        EXPECT_FLOAT_EQ(inside(popup).title->scaleX(), 1.0f);
        // The next case reuses this play area, so the old popup has to go first.
        popup->removeFromParent();
    }
}

TEST_F(LevelResult, AFailedLevelShowsItsTitleAndNoStar) {
    openPlaying(0, 4);
    LevelComplete* popup = showPopup(false, 0);
    h().seconds(1.5);
    ASSERT_NE(inside(popup).title, nullptr);
    EXPECT_EQ(inside(popup).title->file(), "Popup_failed.png");
    EXPECT_EQ(visibleStars(popup), 0);
}

TEST_F(LevelResult, TakesNoTapForTwoSecondsAndCountsTouchEndsFromZero) {
    openPlaying(1, 2);
    LevelComplete* popup = showPopup(true, 100);
    h().seconds(1.9);
    tapNode(inside(popup).replayButton);
    h().frames(1);
    EXPECT_FLOAT_EQ(popup->scaleX(), 1.0f);
    EXPECT_EQ(inside(popup).logIndex, 0);
    // With the 1.9 s and one frame before it, this passes the 2.0 s mark.
    h().seconds(0.2);
    h().clearRecordings();
    h().tap(300, 150);
    EXPECT_EQ(count(h().logLines(), "pos[0]=Vec2(300.00,150.00);"), 1);
    EXPECT_EQ(inside(popup).logIndex, 1);
}

TEST_F(LevelResult, NextOpensTheFollowingLevelOfTheSameBunch) {
    openPlaying(1, 2);
    LevelComplete* popup = showPopup(true, 90);
    h().seconds(2.0);
    h().clearRecordings();
    tapNode(inside(popup).nextButton);
    tapNode(inside(popup).nextButton);  // a second tap before the scene changes skips nothing
    EXPECT_FLOAT_EQ(popup->scaleX(), 0.0f);
    // The level goes from 2 to 3; had both taps counted it would be 4.
    EXPECT_EQ(whichLevel, 3);
    h().frames(1);
    EXPECT_TRUE(traced("scene: Playarea_CrimeCity_2"));
    ASSERT_NE(area(), nullptr);
    EXPECT_EQ(inside(area()).background->file(), "Hidden_Obj_2_BG_4.png");
}

TEST_F(LevelResult, NextIsDimmedOnTheLastLevel) {
    openPlaying(3, 9);
    LevelComplete* popup = showPopup(true, 90);
    // Level indexes run from 0 to 9, so 9 has no successor.
    EXPECT_EQ(inside(popup).nextButton->opacity(), 150);
    h().seconds(2.0);
    tapNode(inside(popup).nextButton);
    h().frames(1);
    EXPECT_EQ(whichLevel, 9);
    EXPECT_FLOAT_EQ(popup->scaleX(), 1.0f);
    EXPECT_EQ(area()->typeName(), "Playarea_Investigation_4");
}

TEST_F(LevelResult, ReplayMenuAndHome) {
    struct Case {
        engine::Sprite* (*button)(LevelComplete*);
        const char* trace;
    };
    const Case cases[] = {
        {[](LevelComplete* p) { return inside(p).replayButton; }, "scene: Playarea_HotelMystery_3"},
        {[](LevelComplete* p) { return inside(p).menuButton; }, "scene: LevelScreen (cross-fade 0.3)"},
        {[](LevelComplete* p) { return inside(p).homeButton; }, "scene: MainScreen (cross-fade 0.3)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // All cases share one test body, and the previous one has left the play area, so the
        // fixture is set up again by hand.
        SetUp();
        openPlaying(2, 6);
        LevelComplete* popup = showPopup(false, 0);
        h().seconds(2.0);
        h().clearRecordings();
        tapNode(c.button(popup));
        EXPECT_FLOAT_EQ(popup->scaleX(), 0.0f);
        h().frames(1);
        EXPECT_TRUE(traced(c.trace));
        EXPECT_EQ(whichLevel, 6);
    }
}

}  // namespace
}  // namespace veldmoor::testing
