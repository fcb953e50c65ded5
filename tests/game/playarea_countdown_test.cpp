// The countdown, the time-out and what still works under the failed popup, the menu button and the
// back key.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/testing/frame_patterns.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using PlayareaCountdown = PlayareaTest;

// The label is sampled at 0.95 s and 1.05 s, on both sides of the first tick, so that rounding in
// the frame lengths cannot decide the result.
TEST_F(PlayareaCountdown, TicksOncePerSecondInMinutesAndSeconds) {
    open(1, 2);
    Playarea* a = area();
    h().seconds(0.95);
    EXPECT_EQ(inside(a).timerLabel->text(), "3:00");
    h().seconds(0.1);
    EXPECT_EQ(inside(a).timerLabel->text(), "02:59");
    EXPECT_EQ(inside(a).remainingSeconds, 179);
    h().seconds(118.0);
    // 0.95 + 0.1 + 118 = 119.05 s, so 119 ticks have passed and 180 - 119 = 61 seconds are left.
    EXPECT_EQ(inside(a).timerLabel->text(), "01:01");
}

// At every frame rate the countdown's 180 ticks end on the first frame by which 180 s have passed
// since the level opened (its first frame counting), neither a frame early nor late.
TEST_F(PlayareaCountdown, RunsOutWhenThreeMinutesOfFramesHavePassedAtAnyFrameRate) {
    // The tolerance absorbs the error of adding up many frame lengths. Without it a sum just short
    // of 180 could make the loop run one frame too far.
    constexpr double kThreeMinutes = 180, kTolerance = 1e-6;
    for (const engine::testing::FramePattern& pattern : engine::testing::framePatterns()) {
        useOptions(playareaOptions());
        whichBunch = 1;
        // Has to be set before createPlayareaScene(), which gets the bunch as its argument but not
        // the level.
        whichLevel = 2;
        h().director().replaceScene(createPlayareaScene(1));
        engine::testing::PatternClock clock(pattern);
        // The condition looks one frame ahead and stops while the next frame would reach 180 s. At
        // a steady 60 frames per second that is after 10799 frames, with one second still showing;
        // the frame stepped below is number 10800 and must bring the time-out.
        do h().director().stepFrame(clock.next());
        while (clock.now() + pattern[clock.frames()] < kThreeMinutes - kTolerance);
        ASSERT_NE(area(), nullptr) << pattern.name;
        EXPECT_EQ(inside(area()).remainingSeconds, 1) << pattern.name << ", " << clock.now() << " s";
        EXPECT_FALSE(area()->timedOut()) << pattern.name << ", " << clock.now() << " s";
        h().director().stepFrame(clock.next());
        EXPECT_EQ(inside(area()).remainingSeconds, 0) << pattern.name << ", " << clock.now() << " s";
        EXPECT_TRUE(area()->timedOut()) << pattern.name << ", " << clock.now() << " s";
        EXPECT_NE(resultPopup(), nullptr) << pattern.name;
    }
}

class PlayareaTimedOut : public PlayareaTest {
protected:
    // Leaves the level just timed out: 2.0 + 178.05 = 180.05 s, a little past the last tick. The
    // single find gives the tests a count that would change if a later tap were accepted.
    void SetUp() override {
        PlayareaTest::SetUp();
        totalHint = 3;
        open(0, 4);
        // A new level ignores input for 2.0 s, so the tap on object 1 has to wait that long.
        h().seconds(2.0);
        tapObject(1);  // one found, nine left
        h().seconds(178.05);
    }
};

TEST_F(PlayareaTimedOut, FailsAtZeroWithTheFailedPopup) {
    Playarea* a = area();
    EXPECT_EQ(inside(a).timerLabel->text(), "00:00");
    EXPECT_EQ(inside(a).remainingSeconds, 0);
    EXPECT_TRUE(a->timedOut());
    LevelComplete* popup = resultPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(inside(popup).isCompleted);
    EXPECT_EQ(inside(popup).remainingSeconds, 0);
    // The popup and its values are there at once, but its title is given another 0.2 s before it
    // is looked at.
    h().seconds(0.2);
    ASSERT_NE(inside(popup).title, nullptr);
    EXPECT_EQ(inside(popup).title->file(), "Popup_failed.png");
    // The clock must stay at zero and not run on into negative seconds.
    h().seconds(10.0);
    EXPECT_EQ(inside(a).remainingSeconds, 0);
    EXPECT_EQ(inside(a).timerLabel->text(), "00:00");
}

TEST_F(PlayareaTimedOut, NothingMoreIsFoundAndNoHintIsSpent) {
    h().seconds(2.5);  // the popup takes touches too by now
    // Objects 2 to 5 belong to the first five and would be findable in a running level, giving a
    // count of 5. The one sound counted below comes from the find in SetUp().
    findObjects(2, 5);
    tapNode(inside(area()).hintButton);
    EXPECT_EQ(inside(area()).foundCount, 1);
    EXPECT_EQ(totalHint, 3);
    EXPECT_EQ(count(h().audioCalls(), "effect sound 143.mp3"), 1);
}

TEST_F(PlayareaTimedOut, TheBackKeyStillLeavesForTheLevelSelect) {
    h().back();
    h().frames(1);
    EXPECT_TRUE(traced("scene: SubLevelScreen"));
}

TEST_F(PlayareaTimedOut, ThePauseButtonStillOpensThePopup) {
    // The failed popup is already open here, so the pause button keeps working under it, unlike
    // the objects and the hint button.
    tapNode(inside(area()).pauseButton);
    EXPECT_NE(pausePopup(), nullptr);
}

TEST_F(PlayareaCountdown, TheMenuButtonLeavesForTheLocationSelect) {
    openPlaying(2, 2);
    tapNode(inside(area()).menuButton);
    h().frames(1);
    EXPECT_TRUE(traced("scene: LevelScreen"));
    EXPECT_EQ(h().screen()->typeName(), "LevelScreen");
}

TEST_F(PlayareaCountdown, TheMenuButtonStillLetsTheTapReachTheObjectsBelowIt) {
    auto options = playareaOptions();
    // Object 2 of the first level, at (143.61, 624.6), made large enough to reach under the menu button.
    options.fixtures[levelObjectFile(0, 0, 2)] = {200, 200};
    useOptions(options);
    // Around its centre the enlarged object spans x 43.61 to 243.61 and y 524.6 to 724.6, which
    // takes in the menu button at (57.75, 712.46).
    openPlaying(0, 0);
    h().clearRecordings();
    tapNode(inside(area()).menuButton);
    EXPECT_EQ(inside(area()).foundCount, 1);
    EXPECT_EQ(count(h().audioCalls(), "effect sound 143.mp3"), 1);
    // rfind with start position 0 can match at the front alone, so a result of 0 means that the
    // line begins with Find_obj.
    for (const std::string& line : h().logLines())  // the listeners went before the touch ended
        EXPECT_NE(line.rfind("Find_obj", 0), 0u) << line;
    h().frames(1);
    EXPECT_EQ(h().screen()->typeName(), "LevelScreen");
}

TEST_F(PlayareaCountdown, TheBackKeyLeavesForTheLevelSelect) {
    openPlaying(2, 2);
    // A neighbouring key code goes first and must leave the level open; otherwise a handler that
    // reacts to any key would pass.
    h().key(engine::kKeyBack + 1);
    h().frames(1);
    EXPECT_EQ(h().screen()->typeName(), "Playarea_HotelMystery_3");
    h().back();
    h().frames(1);
    EXPECT_TRUE(traced("scene: SubLevelScreen"));
    EXPECT_EQ(h().screen()->typeName(), "SubLevelScreen");
}

}  // namespace
}  // namespace veldmoor::testing

namespace veldmoor::testing {
namespace {

// Relaxed play is read as a level opens: a switch in mid-level leaves that level's clock as it was.
TEST_F(PlayareaCountdown, RelaxedPlayTakesEffectFromTheNextLevel) {
    open(1, 2);
    playerSettings.relaxed = true;  // switched on in mid-level
    h().seconds(185.0);
    EXPECT_TRUE(area()->timedOut());

    open(1, 3);
    Playarea* relaxed = area();
    EXPECT_TRUE(relaxed->clockOff());
    EXPECT_EQ(inside(relaxed).timerLabel->text(), "off");
    playerSettings.relaxed = false;  // switched off again: this level stays untimed
    h().seconds(400.0);
    EXPECT_FALSE(relaxed->timedOut());
    EXPECT_EQ(inside(relaxed).remainingSeconds, Playarea::kStartSeconds);
    EXPECT_EQ(inside(relaxed).timerLabel->text(), "off");
}

// The countdown's size in CSS or window pixels, in the smallest window (480 x 360) and on a phone
// held sideways (915 x 412), the design area stretched over each: the larger text meets the
// captions' rule there (10 and 12 px), the designed one does not.
TEST_F(PlayareaCountdown, TheLargerTextIsReadableInTheSmallestWindows) {
    const auto pixels = [](const engine::Label* label, float viewHeight) {
        return label->fontSize() * label->scaleY() * viewHeight / 768.0f;
    };
    open(1, 2);
    EXPECT_LT(pixels(inside(area()).timerLabel, 360), 10.0f);
    playerSettings.largerHudText = true;
    open(1, 3);
    const engine::Label* larger = inside(area()).timerLabel;
    EXPECT_GE(pixels(larger, 360), 10.0f);
    EXPECT_GE(pixels(larger, 412), 12.0f);
    h().seconds(1.05);
    EXPECT_EQ(larger->text(), "02:59");
}

}  // namespace
}  // namespace veldmoor::testing
