// The pause popup: it holds the countdown, swallows every tap, leaves the back key to the play area,
// and resumes, moves on to the next level or leaves.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

// Fixture for tests that work through an opened popup. pause() taps the play area's real pause
// button and hands back what pausePopup() finds, so it needs a level that already takes input,
// which is why the tests here start with openPlaying().
class PausePopup : public PlayareaTest {
protected:
    PauseScreen* pause() {
        tapNode(inside(area()).pauseButton);
        return pausePopup();
    }
    // Counts the PauseScreen children directly, because the single pointer from pausePopup()
    // cannot tell one popup from two stacked ones.
    int pauseCount() const {
        int n = 0;
        for (engine::Node* child : area()->children()) n += dynamic_cast<PauseScreen*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(PausePopup, LiesOverThePlayAreaWithTheTagThatHoldsTheClock) {
    openPlaying(2, 0);
    // Drops the calls recorded while the level opened, so the count of 1 below belongs to the
    // pause.
    h().clearRecordings();
    PauseScreen* popup = pause();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tag(), Playarea::kPauseTag);
    EXPECT_EQ(popup->zOrder(), Playarea::kPauseZ);
    EXPECT_EQ(count(h().hostCalls(), "OnShowAd(9)"), 1);
    EXPECT_EQ(inside(popup).nextButton->opacity(), 255);
}

TEST_F(PausePopup, HoldsTheCountdownAndSwallowsTaps) {
    totalHint = 3;
    openPlaying(2, 0);
    h().seconds(3.0);
    // Read from the clock rather than computed. It must be unchanged after 30 paused seconds and
    // exactly one lower a second after resuming, which also rules out the paused time being caught
    // up afterwards.
    const int left = inside(area()).remainingSeconds;
    ASSERT_NE(pause(), nullptr);
    h().seconds(30.0);
    EXPECT_EQ(inside(area()).remainingSeconds, left);
    // Without the popup these three taps would find object 1, spend a hint and open a second
    // popup. The three checks below cover them in the same order.
    tapObject(1);
    tapNode(inside(area()).hintButton);
    tapNode(inside(area()).pauseButton);
    EXPECT_EQ(inside(area()).foundCount, 0);
    EXPECT_EQ(totalHint, 3);
    EXPECT_EQ(pauseCount(), 1);

    tapNode(inside(pausePopup()).playButton);
    EXPECT_EQ(pausePopup(), nullptr);
    h().seconds(1.0);
    EXPECT_EQ(inside(area()).remainingSeconds, left - 1);
    // The tap that was swallowed above now counts, so the pause neither collected object 1 nor
    // left the play area deaf.
    tapObject(1);
    EXPECT_EQ(inside(area()).foundCount, 1);
}

TEST_F(PausePopup, TheBackKeyStillLeavesForTheLevelSelect) {
    openPlaying(3, 3);
    ASSERT_NE(pause(), nullptr);
    h().back();
    h().frames(1);
    EXPECT_EQ(h().screen()->typeName(), "SubLevelScreen");
}

TEST_F(PausePopup, EveryPauseAsksForPlacementNine) {
    openPlaying(3, 3);
    h().clearRecordings();
    // Resumes and then pauses again. A request made once per level would leave the count at 1
    // instead of 2.
    tapNode(inside(pause()).playButton);
    h().frames(1);
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(count(h().hostCalls(), "OnShowAd(9)"), 2);
}

TEST_F(PausePopup, NextOpensTheFollowingLevelOfTheSameBunch) {
    openPlaying(4, 4);
    h().clearRecordings();
    PauseScreen* popup = pause();
    tapNode(inside(popup).nextButton);
    tapNode(inside(popup).nextButton);  // a second tap before the scene changes skips nothing
    // The level index moves on with the tap itself, before the frame that changes the scene. Had
    // the second tap counted too, it would be 6.
    EXPECT_EQ(whichLevel, 5);
    h().frames(1);
    EXPECT_TRUE(traced("scene: Playarea_DarkForst_5"));
    ASSERT_NE(area(), nullptr);
    // The trace names the bunch's class but not the level, so a file name has to prove the level.
    // Files count from 1: bunch 4, level 5 gives Obj_5 and Level_6.
    EXPECT_EQ(inside(area()).Find_obj[1]->file(), "Hidden_Obj_5_Level_6_Obj_1.png");
}

TEST_F(PausePopup, NextIsDimmedOnTheLastLevel) {
    openPlaying(1, 9);
    PauseScreen* popup = pause();
    EXPECT_EQ(inside(popup).nextButton->opacity(), 150);
    // Index 9 is the last level. The frame after the tap gives a wrongly requested scene change
    // the chance to show.
    tapNode(inside(popup).nextButton);
    h().frames(1);
    EXPECT_EQ(whichLevel, 9);
    EXPECT_EQ(area()->typeName(), "Playarea_CrimeCity_2");
    EXPECT_NE(pausePopup(), nullptr);
}

TEST_F(PausePopup, MenuAndHomeCrossFade) {
    // The button is a function rather than a pointer because the popup does not exist yet when the
    // table is built.
    struct Case {
        engine::Sprite* (*button)(PauseScreen*);
        const char* trace;
    };
    const Case cases[] = {{[](PauseScreen* p) { return inside(p).menuButton; },
                           "scene: SubLevelScreen (cross-fade 0.3)"},
                          {[](PauseScreen* p) { return inside(p).homeButton; }, "scene: MainScreen (cross-fade 0.3)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // The previous round ended in another scene, and gtest calls SetUp() once per test, so the
        // loop sets up again itself.
        SetUp();
        openPlaying(2, 5);
        PauseScreen* popup = pause();
        h().clearRecordings();
        tapNode(c.button(popup));
        h().frames(1);
        EXPECT_TRUE(traced(c.trace));
    }
}

TEST_F(PausePopup, TouchEndsWriteTheirPositionsFromIndexZero) {
    openPlaying(2, 5);
    PauseScreen* popup = pause();
    h().clearRecordings();
    h().tap(300, 200.5f);
    h().tap(310, 210);
    // Exactly two lines also means that the play area below logged nothing for these taps. The
    // assertion guards the indexing that follows.
    ASSERT_EQ(h().logLines().size(), 2u);
    EXPECT_EQ(h().logLines()[0], "pos[0]=Vec2(300.00,200.50);");
    EXPECT_EQ(h().logLines()[1], "pos[1]=Vec2(310.00,210.00);");
    EXPECT_EQ(inside(popup).logIndex, 2);
}

}  // namespace
}  // namespace veldmoor::testing
