// The free-hints button: three uses a day kept in the store, the rewarded video, and the notice.
#include <gtest/gtest.h>

#include <climits>

#include "app/game_state.h"
#include "app/host_callbacks.h"
#include "engine/store.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "support/inside.h"
#include "support/menu_fixture.h"

namespace veldmoor::testing {
namespace {

// Follows a use of the free-hints button from the tap to the end of the notice. The tap saves the
// lowered freeCount and the day in lastFree, asks the host for a video and leaves freeHintReady at
// 0. successVideo, run in the next frame, adds two hints, saves them and shows the notice, whose
// timer sets freeHintReady to 1 again. Days are plain day numbers, with 0 for the first of
// January.
constexpr int kToday = 100;

class FreeHints : public MenuTest {
protected:
    // Null when the menu was built without ads; a button with no uses left is still there, only
    // not visible.
    engine::Sprite* button() const { return slot(MainScreen::kFreeHintsSlot); }
    // Starts a run on `day` with keys already saved by an earlier run.
    void startOn(int day, std::optional<int> lastFree = std::nullopt, std::optional<int> freeCount = std::nullopt) {
        GameOptions o = menuOptions();
        o.today = day;
        // Not started yet, so that the saved keys are in the store before start-up and the menu
        // read them.
        restart(o, false);
        if (lastFree) h().director().store().setInt("lastFree", *lastFree);
        if (freeCount) h().director().store().setInt("freeCount", *freeCount);
        h().start();
        // The menu hears no tap before 2.0 s.
        h().seconds(2.0);
    }
    // A tap that spends a use, the video watched, and the notice gone again.
    void useOnce() {
        tap(kFreeHintsAt);
        h().fromOtherThread(host::successVideo);
        h().seconds(3.0 + 1.0 / 60);
    }
};

TEST_F(FreeHints, FirstRunOnAnyDayButTheFirstGivesThreeUses) {
    startOn(kToday);
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->visible());
    // The missing lastFree reads as 0, which is not day 100, so a new day begins with 3 uses. The
    // day itself is stored only by a tap.
    EXPECT_EQ(h().storeInt("freeCount"), 3);
    EXPECT_EQ(h().storeInt("lastFree"), std::nullopt);
    EXPECT_EQ(logged("-----------lastFree---------0-----freeCount---------0"), 1);
}

TEST_F(FreeHints, FirstRunOnTheFirstOfJanuaryHidesTheButton) {
    startOn(0);
    ASSERT_NE(button(), nullptr);
    EXPECT_FALSE(button()->visible());
    // Here the missing lastFree, read as 0, equals today, so the missing freeCount, also 0, stands
    // as today's count.
    EXPECT_EQ(h().storeInt("freeCount"), 0);
    tap(kFreeHintsAt);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(FreeHints, ThreeUsesADayThenTheButtonHides) {
    startOn(kToday);
    for (int left : {2, 1, 0}) {
        const int hintsBefore = totalHint;
        tap(kFreeHintsAt);
        // The use is spent at the tap, before the video ends; the third tap therefore hides the
        // button while its reward is still to come.
        EXPECT_EQ(h().storeInt("freeCount"), left);
        EXPECT_EQ(h().storeInt("lastFree"), kToday);
        EXPECT_EQ(button()->visible(), left > 0);
        h().fromOtherThread(host::successVideo);
        h().frames(1);
        EXPECT_EQ(totalHint, hintsBefore + 2);
        EXPECT_EQ(h().storeInt("totalHint"), hintsBefore + 2);
        h().seconds(3.0);
    }
    EXPECT_EQ(hostCalled("OnShowAd(10)"), 3);
    EXPECT_EQ(count(h().traceLines(), "store: flush"), 1 + 3 + 3);  // start-up, taps, rewards

    // A new menu finds lastFree equal to today and a count of 0, so opening it again gives no new
    // uses.
    h().openScene(MainScreen::createScene());
    EXPECT_FALSE(button()->visible());
}

TEST_F(FreeHints, ASecondTapWhileWaitingDoesNothingNotEvenTheClick) {
    startOn(kToday);
    tap(kFreeHintsAt);
    h().clearRecordings();
    tap(kFreeHintsAt);
    // The wait has no time limit: without successVideo even 10 s leave freeHintReady at 0.
    h().seconds(10);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(h().hostCalls().empty());
    EXPECT_EQ(h().storeInt("freeCount"), 2);
    EXPECT_EQ(inside(menu()).freeHintReady, 0);
}

TEST_F(FreeHints, TheNoticeShowsAtTheCentreForThreeSeconds) {
    startOn(kToday);
    tap(kFreeHintsAt);
    h().fromOtherThread(host::successVideo);
    EXPECT_EQ(inside(menu()).tipsPicture, nullptr);  // handed over to the next frame
    h().frames(1);
    ASSERT_NE(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(inside(menu()).tipsPicture->file(), "gettips.png");
    // Half of the 1024 by 768 view.
    EXPECT_FLOAT_EQ(inside(menu()).tipsPicture->position().x, 512);
    EXPECT_FLOAT_EQ(inside(menu()).tipsPicture->position().y, 384);
    EXPECT_EQ(logged("successVideo"), 1);
    // The frame that made the notice counts as its first sixtieth.
    h().seconds(3.0 - 2.0 / 60);
    EXPECT_NE(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(inside(menu()).freeHintReady, 0);
    // One frame made the notice and 178 have passed since, so this is the 180th, which ends the 3
    // s.
    h().frames(1);
    EXPECT_EQ(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(inside(menu()).freeHintReady, 1);
    EXPECT_EQ(menu()->children().size(), 8u);
}

TEST_F(FreeHints, AcrossMidnightTheNextTapStartsANewDay) {
    startOn(kToday);
    useOnce();
    useOnce();
    EXPECT_EQ(h().storeInt("freeCount"), 1);
    h().calendar().set(kToday + 1);
    // The day is compared at the tap too, not only when the menu is built: 101 differs from the
    // stored 100, so the count of 1 goes back to 3 and this tap leaves 2.
    tap(kFreeHintsAt);
    EXPECT_EQ(h().storeInt("freeCount"), 2);
    EXPECT_EQ(h().storeInt("lastFree"), kToday + 1);
    EXPECT_TRUE(button()->visible());
}

TEST_F(FreeHints, TheSameDayNumberAYearLaterKeepsTheStoredCount) {
    // No year is stored, so day 100 matches day 100 and the count of 0 stays.
    startOn(kToday, kToday, 0);
    EXPECT_FALSE(button()->visible());
    EXPECT_EQ(h().storeInt("freeCount"), 0);
}

TEST_F(FreeHints, WithoutAdsThereIsNoButtonAndNoKeyIsTouched) {
    for (bool hasMethod : {false, true}) {
        GameOptions o = menuOptions();
        // The first round takes away the host's ad flag method, the second keeps it but it answers
        // false; both must leave the button out.
        if (!hasMethod) o.hostMethods = std::set<std::string>{"OnShowAd", "OnExitGame"};
        o.adFlag = false;
        restart(o);
        h().seconds(2.0);
        EXPECT_EQ(button(), nullptr);
        EXPECT_EQ(h().storeInt("freeCount"), std::nullopt);
        tap(kFreeHintsAt);
        EXPECT_EQ(clicks(), 0);
        EXPECT_EQ(menu()->children().size(), 7u);
    }
}

TEST_F(FreeHints, AVideoWatchedAfterTheMenuIsGoneStillGrantsTheHints) {
    startOn(kToday);
    tap(kFreeHintsAt);
    h().openScene(LevelScreen::createScene());
    h().fromOtherThread(host::successVideo);
    h().frames(1);
    // The reward does not depend on the menu: 3 + 2 hints, saved at once, with no notice to show.
    EXPECT_EQ(totalHint, 5);
    EXPECT_EQ(h().storeInt("totalHint"), 5);
    EXPECT_EQ(h().traceLines().back(), "store: flush");
    h().seconds(4.0);
    EXPECT_NE(h().screenAs<LevelScreen>(), nullptr);
}

TEST_F(FreeHints, ARewardNearTheMostHintsStopsThere) {
    startOn(kToday);
    // Two more hints would end one above kMaxHints.
    totalHint = kMaxHints - 1;
    useOnce();
    EXPECT_EQ(totalHint, kMaxHints);
    EXPECT_EQ(h().storeInt("totalHint"), kMaxHints);
}

// A stored count of today's uses outside 0..3 (an edited or damaged store) is held to that range.
TEST_F(FreeHints, AStoredCountOfUsesIsHeldToTheDailyUses) {
    struct Case {
        int stored;
        int uses;
    };
    for (const Case c : {Case{1000000, 3}, Case{INT_MAX, 3}, Case{-5, 0}, Case{INT_MIN, 0}, Case{2, 2}}) {
        // lastFree is today, since on a new day the count would become 3 whatever was stored and
        // the case would show nothing.
        startOn(kToday, kToday, c.stored);
        ASSERT_NE(button(), nullptr);
        EXPECT_EQ(button()->visible(), c.uses > 0) << c.stored;
        EXPECT_EQ(h().storeInt("freeCount"), c.uses) << c.stored;
    }
}

TEST_F(FreeHints, ASecondRewardReplacesTheNotice) {
    startOn(kToday);
    tap(kFreeHintsAt);
    h().fromOtherThread(host::successVideo);
    h().frames(30);
    h().fromOtherThread(host::successVideo);
    h().frames(1);
    EXPECT_EQ(totalHint, 7);
    // Eight children without a notice, so nine means one notice, not two, though both rewards
    // counted: 3 + 2 + 2.
    EXPECT_EQ(menu()->children().size(), 9u);
    h().seconds(4.0);
    EXPECT_EQ(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(menu()->children().size(), 8u);
    EXPECT_EQ(inside(menu()).freeHintReady, 1);
}

TEST_F(FreeHints, AReplacedNoticesTimerLeavesItsSuccessorAlone) {
    startOn(kToday);
    tap(kFreeHintsAt);
    h().fromOtherThread(host::successVideo);
    h().seconds(2.0);
    h().fromOtherThread(host::successVideo);  // a second notice, 2 s into the first one's 3 s
    h().seconds(1.5);                         // the first notice's timer has run out by now
    EXPECT_NE(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(inside(menu()).freeHintReady, 0);
    tap(kFreeHintsAt);  // still waiting: spends nothing
    EXPECT_EQ(h().storeInt("freeCount"), 2);
    // The second notice lasts from 2 s to 5 s; the time was 3.5 s and now becomes 5.5 s.
    h().seconds(2.0);
    EXPECT_EQ(inside(menu()).tipsPicture, nullptr);
    EXPECT_EQ(inside(menu()).freeHintReady, 1);
}

}  // namespace
}  // namespace veldmoor::testing
