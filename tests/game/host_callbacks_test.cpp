// The host bridge: calls into the host, and the host's callbacks handed over to the frame thread.
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "app/game_state.h"
#include "app/host_callbacks.h"
#include "app/pay_by_java_sdk.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "support/menu_fixture.h"

namespace veldmoor::testing {
namespace {

// Checks both directions of the bridge: PayByJavaSDK calls reach the host at once, while host
// callbacks, made on another thread, are queued and run in order in the next frame. A test
// therefore has to run a frame before it looks at what a callback did. Rewards change totalHint
// and save it; the scale callbacks move the open scene over half a second. Recordings are cleared
// after each start, so the exact lists of log lines and calls hold nothing from start-up.
class HostBridge : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        h().clearRecordings();
    }
    // Replaces the running game. An empty optional takes no method away from the host, while an
    // empty set leaves it none.
    void withHost(std::optional<std::set<std::string>> methods, bool adFlag = true) {
        GameOptions o = menuOptions();
        o.hostMethods = std::move(methods);
        o.adFlag = adFlag;
        restart(o);
        h().clearRecordings();
    }
};

TEST_F(HostBridge, PlacementsOfZeroOrLessAreLoggedButNotSent) {
    for (int placement : {0, -1, 5}) PayByJavaSDK::addShow_AD(placement);
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"--------jni->0/addShow_AD", "--------jni->-1/addShow_AD",
                                                        "--------jni->5/addShow_AD"}));
    EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"OnShowAd(5)"}));
}

TEST_F(HostBridge, AMissingMethodIsNotCalledAndAnswersFalse) {
    withHost(std::set<std::string>{});
    PayByJavaSDK::addShow_AD(3);
    // A missing method gives the same answer as a host that says no, so callers need no separate
    // check for it.
    EXPECT_FALSE(PayByJavaSDK::GetAdFlag(10));
    EXPECT_FALSE(PayByJavaSDK::exitGameBySDK());
    EXPECT_EQ(h().logLines(),
              (std::vector<std::string>{"--------jni->3/addShow_AD", "--------10", "--------jni->exitGameBySDK"}));
    EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(HostBridge, AnswersComeFromTheHost) {
    withHost(std::nullopt, false);
    EXPECT_FALSE(PayByJavaSDK::GetAdFlag(10));
    // The host is asked on each call and its answer is not kept, so a change shows without a
    // restart.
    h().host().setAdFlag(true);
    EXPECT_TRUE(PayByJavaSDK::GetAdFlag(10));
    h().host().exitAnswer = false;
    EXPECT_FALSE(PayByJavaSDK::exitGameBySDK());
    h().host().exitAnswer = true;
    EXPECT_TRUE(PayByJavaSDK::exitGameBySDK());
}

TEST_F(HostBridge, CallbacksWaitForTheNextFrame) {
    h().fromOtherThread([] { host::rewardedVideoWasViewedAdcolony(true); });
    // Posting alone changes nothing, not even the log; the hint and its lines come with the frame.
    EXPECT_EQ(totalHint, 3);
    EXPECT_TRUE(h().logLines().empty());
    h().frames(1);
    EXPECT_EQ(totalHint, 4);
}

TEST_F(HostBridge, AdColonyAddsOneAndSavesItWhateverItsFlag) {
    struct Case {
        bool viewed;
        const char* firstLine;
    };
    // The flag only picks the first log line, 0 for true and 1 for false; the second line and the
    // added hint are the same. The count runs on between the rounds, from 3 to 4 to 5.
    for (const Case& c : {Case{true, "VideoAdFinished0"}, Case{false, "VideoAdFinished1"}}) {
        h().clearRecordings();
        const int before = totalHint;
        h().fromOtherThread([&] { host::rewardedVideoWasViewedAdcolony(c.viewed); });
        h().frames(1);
        EXPECT_EQ(totalHint, before + 1);
        EXPECT_EQ(h().storeInt("totalHint"), before + 1);
        EXPECT_EQ(h().traceLines().back(), "store: flush");
        EXPECT_EQ(h().logLines(), (std::vector<std::string>{c.firstLine, "VideoAdFinished1"}));
    }
}

TEST_F(HostBridge, AdColonyAtTheMostHintsKeepsTheMost) {
    // Set in memory only: the store still holds 3, so the last check also shows that the callback
    // saves when it could add nothing.
    totalHint = kMaxHints;
    h().fromOtherThread([] { host::rewardedVideoWasViewedAdcolony(true); });
    h().frames(1);
    EXPECT_EQ(totalHint, kMaxHints);
    EXPECT_EQ(h().storeInt("totalHint"), kMaxHints);
}

TEST_F(HostBridge, TheOtherNetworksOnlyLogOrDoNothing) {
    h().fromOtherThread([] {
        host::rewardedVideoWasViewedVungle(true);
        host::rewardVideowasViewedChartboost(true);
        host::admobFullscreenAdPreloaded(true);
        host::chartboostFullscreenAdPreloaded(false);
    });
    h().frames(1);
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"VideoAdFinished1"}));
    EXPECT_EQ(totalHint, 3);
    EXPECT_TRUE(h().audioCalls().empty());
}

TEST_F(HostBridge, OnOverStartsTheMusicWhateverTheSoundSwitch) {
    sound = 0;
    h().fromOtherThread(host::onOver);
    h().frames(1);
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"Hello World!"}));
    EXPECT_EQ(h().audioCalls(), (std::vector<std::string>{"music play bg_new.mp3 loop"}));
}

TEST_F(HostBridge, ScaleDownWithinHalfASecondWinsOverScaleUp) {
    engine::Scene* scene = h().scene();
    h().fromOtherThread([] { host::scaleUpView(0.8f); });
    h().seconds(0.25);
    // Only the vertical scale moves. Halfway through the half second it lies between 1.0 and 0.8,
    // while the ratio was saved when the callback ran, not when the scaling ends.
    EXPECT_FLOAT_EQ(scene->scaleX(), 1.0f);
    const float midway = scene->scaleY();
    EXPECT_GT(midway, 0.8f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_EQ(h().storeFloat("adScaleRatio"), 0.8f);
    EXPECT_EQ(count(h().traceLines(), "store: flush"), 1);
    EXPECT_EQ(h().logLines(), (std::vector<std::string>{"scaleUpView ratio : 0.800000"}));

    // The running scale-up has to stop here, or two actions would set the same scale.
    // scaleDownView leaves the stored ratio alone, so 0.8 stays in the store.
    h().fromOtherThread(host::scaleDownView);
    h().seconds(0.5);
    EXPECT_FLOAT_EQ(scene->scaleY(), 1.0f);
    EXPECT_EQ(scene->runningActionCount(), 0);
    EXPECT_EQ(h().storeFloat("adScaleRatio"), 0.8f);
}

// A ratio that is not a number, or one no ad could want, is refused where it arrives: the scene keeps
// its scale, the store keeps its ratio, and the menu stays usable.
TEST_F(HostBridge, ScaleUpViewRefusesRatiosOutsideItsRange) {
    // NaN compares false with every number, so a test for "too small or too large" alone would let
    // it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float ratio;
        const char* line;
    } refused[] = {{nan, "scaleUpView ratio refused : nan"},
                   {inf, "scaleUpView ratio refused : inf"},
                   {-inf, "scaleUpView ratio refused : -inf"},
                   {0.0f, "scaleUpView ratio refused : 0.000000"},
                   {-0.5f, "scaleUpView ratio refused : -0.500000"},
                   {0.09f, "scaleUpView ratio refused : 0.090000"},
                   {10.5f, "scaleUpView ratio refused : 10.500000"},
                   {1e30f, "scaleUpView ratio refused : 1000000015047466219876688855040.000000"}};
    for (const auto& c : refused) {
        h().clearRecordings();
        h().fromOtherThread([r = c.ratio] { host::scaleUpView(r); });
        // Long enough for a whole scaling, so a ratio wrongly accepted would show in the scale.
        h().seconds(0.5);
        EXPECT_EQ(h().scene()->scaleY(), 1.0f) << c.line;
        EXPECT_EQ(h().scene()->runningActionCount(), 0) << c.line;
        // Still the 1.0 that start-up wrote.
        EXPECT_EQ(h().storeFloat("adScaleRatio"), 1.0f) << c.line;
        EXPECT_EQ(count(h().traceLines(), "store: flush"), 0) << c.line;
        EXPECT_EQ(h().logLines(), (std::vector<std::string>{c.line}));
    }
}

// The scale lands exactly on the ratio, and scaleDownView exactly on 1.0, whatever the ratio.
TEST_F(HostBridge, ScalingEndsExactlyOnItsTarget) {
    // 0.1 and 10.0 are the outermost ratios tried here and are accepted, while 0.09 and 10.5 are
    // refused above.
    for (const float ratio : {0.1f, 0.15f, 0.45f, 0.9f, 1.5f, 10.0f}) {
        h().fromOtherThread([ratio] { host::scaleUpView(ratio); });
        h().seconds(0.5);
        // Compared exactly, not with EXPECT_FLOAT_EQ: a last step computed as start plus change
        // could miss the ratio by a rounding error.
        EXPECT_EQ(h().scene()->scaleY(), ratio);
        h().fromOtherThread([ratio] { host::scaleUpView(ratio); });
        h().seconds(0.2);  // stopped midway
        h().fromOtherThread(host::scaleDownView);
        h().seconds(0.5);
        EXPECT_EQ(h().scene()->scaleY(), 1.0f) << ratio;
        EXPECT_EQ(h().scene()->scaleX(), 1.0f) << ratio;
    }
}

TEST_F(HostBridge, ANewSceneIgnoresTheStoredRatio) {
    h().fromOtherThread([] { host::scaleUpView(0.5f); });
    h().seconds(0.5);
    EXPECT_FLOAT_EQ(h().scene()->scaleY(), 0.5f);
    // The scale belongs to the scene it was set on; a new one starts at 1.0 and does not read
    // adScaleRatio.
    h().openScene(LevelScreen::createScene());
    EXPECT_FLOAT_EQ(h().scene()->scaleY(), 1.0f);
    EXPECT_EQ(h().storeFloat("adScaleRatio"), 0.5f);
}

// The host may call back as soon as the library is loaded, before the engine has started the game:
// nothing of that is lost, and it runs at the first frame, in order.
TEST(HostCallbacksBeforeStartUp, RunAtTheFirstFrameInOrder) {
    // A plain TEST, because the HostBridge fixture would already have started a game. With no
    // director yet, the callbacks must be held outside it.
    ASSERT_EQ(engine::Director::currentOrNull(), nullptr);
    std::thread early([] {
        host::successVideo();
        host::rewardedVideoWasViewedAdcolony(true);
    });
    // Joined before the game exists, so both callbacks are surely waiting when it starts.
    early.join();
    GameHarness h(menuOptions());
    // Start-up sets the count to 3 without running the callbacks. They must come after it, or
    // loading the count would wipe out their hints.
    EXPECT_EQ(totalHint, 3);
    h.clearRecordings();
    h.frames(1);
    EXPECT_EQ(totalHint, 3 + 2 + 1);
    EXPECT_EQ(h.storeInt("totalHint"), 6);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"successVideo", "VideoAdFinished0", "VideoAdFinished1"}));
}

// Run this program under ThreadSanitizer too: callbacks race in from many threads at once.
TEST_F(HostBridge, CallbacksFromManyThreadsAllRunOnTheFrameThread) {
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 25;
    // Time for the menu to start hearing taps; the tap then leaves it waiting for a video, as in a
    // real reward.
    h().seconds(2.0);
    tap(kFreeHintsAt);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([t] {
            for (int i = 0; i < kCallsEach; ++i) {
                host::rewardedVideoWasViewedAdcolony(i % 2 == 0);
                // One thread alone posts this, so it runs 25 times, against 200 calls of the
                // callback above.
                if (t == 0) host::successVideo();
                host::scaleUpView(0.9f);
                host::scaleDownView();
            }
        });
    // The frame thread keeps running while the host threads post.
    for (int f = 0; f < 5; ++f) h().frames(1);
    // All posting is over after this, so the frames below find every callback still waiting.
    for (std::thread& thread : hosts) thread.join();
    // Covers both the last callbacks and the half second of the last scaling.
    h().seconds(1.0);
    // 3 + 200 + 50 = 253; a callback lost or run twice would change the sum.
    EXPECT_EQ(totalHint, 3 + kThreads * kCallsEach + 2 * kCallsEach);
    EXPECT_EQ(h().storeInt("totalHint"), totalHint);
    EXPECT_EQ(logged("successVideo"), kCallsEach);
    // Each thread posts its scale-down after its scale-up, so however the threads mix, the last
    // scale call in the queue is a scale-down.
    EXPECT_FLOAT_EQ(h().scene()->scaleY(), 1.0f);
}

}  // namespace
}  // namespace veldmoor::testing
