#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/testing/frame_patterns.h"

// Every allocation of this test program is counted, so a test can show that stepping allocates nothing.
namespace {
long gAllocations = 0;
}

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

class Actions : public ::testing::Test {
protected:
    // Starts `action` on the node, as the node does before its first step.
    Action& run(ActionPtr action) {
        running_ = std::move(action);
        running_->start(&node_);
        return *running_;
    }
    Node node_;
    ActionPtr running_;
};

TEST_F(Actions, ZeroLengthIntervalFinishesAtFirstStepAndReturnsAllTime) {
    Action& move = run(act::moveTo(0, {5, 7}));
    EXPECT_FLOAT_EQ(move.step(0.3f), 0.3f);
    EXPECT_TRUE(move.isDone());
    EXPECT_EQ(node_.position(), (Vec2{5, 7}));
}

TEST_F(Actions, SequenceRunsInstantAndZeroLengthStepsInOneStep) {
    std::vector<int> calls;
    node_.setVisible(false);
    Action& s = run(act::seq(act::call([&] { calls.push_back(1); }), act::delay(0), act::show(), act::scaleTo(0, 2.0f),
                             act::call([&] { calls.push_back(2); }), act::moveBy(1.0f, {10, 0}),
                             act::call([&] { calls.push_back(3); })));
    EXPECT_FLOAT_EQ(s.step(0.25f), 0.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(node_.visible());
    EXPECT_FLOAT_EQ(node_.scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node_.position().x, 2.5f);  // the move got the whole step

    EXPECT_FLOAT_EQ(s.step(1.0f), 0.25f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));  // the call right after the move ran in the same step
    EXPECT_TRUE(s.isDone());
}

TEST_F(Actions, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    Action& s = run(act::seq(act::moveBy(0.25f, {100, 0}), act::moveBy(0.25f, {0, 100})));
    EXPECT_EQ(s.step(0.2f), 0.0f);
    EXPECT_NEAR(node_.position().x, 80, 1e-3);
    EXPECT_EQ(s.step(0.2f), 0.0f);  // 0.05 s ends the first move, 0.15 s goes to the second
    EXPECT_NEAR(node_.position().x, 100, 1e-3);
    EXPECT_NEAR(node_.position().y, 60, 1e-3);
    EXPECT_NEAR(s.step(0.2f), 0.1f, 1e-5);
    EXPECT_TRUE(s.isDone());
    EXPECT_NEAR(node_.position().y, 100, 1e-3);
}

// At any frame rate a sequence is where its time says: each step hands what it overshoots to the
// next, so the second move is as far along as the time past the first one's end, and the whole
// ends on the first frame that reaches its length (within the finishing tolerance of 1e-4 s).
TEST_F(Actions, SequenceCarriesLeftoverTimeAtAnyFrameRate) {
    constexpr double kFirst = 0.3, kSecond = 0.5, kTolerance = 1e-4;
    const auto along = [](double t, double from, double length) { return std::clamp((t - from) / length, 0.0, 1.0); };
    for (const engine::testing::FramePattern& pattern : engine::testing::framePatterns()) {
        node_.setPosition(0, 0);
        int calls = 0;
        Action& s = run(act::seq(act::moveBy(static_cast<float>(kFirst), {30, 0}),
                                 act::moveBy(static_cast<float>(kSecond), {0, 50}), act::call([&] { ++calls; })));
        engine::testing::PatternClock clock(pattern);
        while (!s.isDone() && clock.frames() < 1000) {
            s.step(clock.next());
            const double t = clock.now();
            const bool over = t + kTolerance >= kFirst + kSecond;
            EXPECT_EQ(s.isDone(), over) << pattern.name << " at " << t << " s";
            EXPECT_EQ(calls, over ? 1 : 0) << pattern.name << " at " << t << " s";
            EXPECT_NEAR(node_.position().x, 30 * along(t, 0, kFirst), 0.01) << pattern.name << " at " << t << " s";
            EXPECT_NEAR(node_.position().y, 50 * along(t, kFirst, kSecond), 0.01)
                << pattern.name << " at " << t << " s";
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Time is summed in float; a wait of whole frames must still end on its own frame, not one later.
TEST_F(Actions, WaitOfWholeFramesEndsOnItsLastFrame) {
    for (float seconds : {0.5f, 2.0f, 4.0f, 10.0f}) {
        Action& wait = run(act::delay(seconds));
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 1; i < frames; ++i) wait.step(kFrame);
        EXPECT_FALSE(wait.isDone()) << seconds;
        wait.step(kFrame);
        EXPECT_TRUE(wait.isDone()) << seconds;
    }
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestPart) {
    int calls = 0;
    Action& s = run(act::all(act::moveTo(1.0f, {10, 0}), act::delay(2.5f), act::call([&] { ++calls; })));
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    EXPECT_EQ(s.step(1.0f), 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node_.position().x, 10);
    EXPECT_EQ(s.step(1.0f), 0.0f);
    EXPECT_FALSE(s.isDone());
    EXPECT_NEAR(s.step(1.0f), 0.5f, 1e-5);
    EXPECT_TRUE(s.isDone());
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, ScaleToReadsItsStartWhenStarted) {
    node_.setScale(0.5f);
    IntervalPtr grow = act::scaleTo(1.0f, 2.0f);
    node_.setScale(1.0f);  // what counts is the scale at start, not at construction
    Action& a = run(std::move(grow));
    a.step(0.5f);
    EXPECT_FLOAT_EQ(node_.scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node_.scaleY(), 1.5f);
}

TEST_F(Actions, ReverseOfASkewUndoesIt) {
    node_.setSkewX(10);
    node_.setSkewY(4);
    Action& a = run(act::skewBy(0.1f, 10, 4)->reverse());
    a.step(0.05f);
    EXPECT_FLOAT_EQ(node_.skewX(), 5);
    a.step(0.05f);
    EXPECT_TRUE(a.isDone());
    EXPECT_FLOAT_EQ(node_.skewX(), 0);
    EXPECT_FLOAT_EQ(node_.skewY(), 0);
}

TEST_F(Actions, ReverseOfASequenceRunsReversedStepsBackwards) {
    node_.setPosition(10, 20);
    ActionPtr forward = act::seq(act::moveBy(1.0f, {10, 0}), act::moveBy(1.0f, {0, 20}));
    Action& back = run(forward->reverse());
    back.step(1.0f);
    EXPECT_EQ(node_.position(), (Vec2{10, 0}));  // the last step's reverse comes first
    back.step(1.0f);
    EXPECT_EQ(node_.position(), (Vec2{0, 0}));
    EXPECT_EQ(act::seq(act::moveBy(1, {1, 1}), act::call([] {}))->reverse(), nullptr);
    EXPECT_NE(act::hide()->reverse(), nullptr);
}

TEST_F(Actions, EasedTogetherMovesAndRotatesAsOne) {
    Action& a = run(act::easeSineOut(act::allTimed(act::moveTo(1.0f, {100, 0}), act::rotateTo(0.5f, {0, 0, 90}))));
    EXPECT_FLOAT_EQ(a.duration(), 1.0f);
    a.step(0.5f);
    EXPECT_NEAR(node_.position().x, 70.710678f, 1e-3);
    EXPECT_FLOAT_EQ(node_.rotation3D().z, 90);  // the shorter part has already ended
    a.step(0.5f);
    EXPECT_TRUE(a.isDone());
    EXPECT_EQ(node_.position(), (Vec2{100, 0}));
}

TEST_F(Actions, BackEaseOvershootsThenLands) {
    node_.setScale(1.2f);
    Action& a = run(act::easeBackOut(act::scaleTo(1.0f, 1.0f)));
    a.step(0.5f);
    EXPECT_LT(node_.scaleX(), 1.0f);
    a.step(0.5f);
    EXPECT_EQ(node_.scaleX(), 1.0f);
}

TEST_F(Actions, CloneRunsIndependently) {
    ActionPtr original = act::seq(act::moveBy(1.0f, {10, 0}), act::fadeTo(1.0f, 55));
    Node other;
    ActionPtr copy = original->clone();
    original->start(&node_);
    copy->start(&other);
    original->step(1.5f);
    EXPECT_EQ(other.position(), (Vec2{0, 0}));
    copy->step(2.0f);
    EXPECT_EQ(other.opacity(), 55);
    EXPECT_EQ(node_.opacity(), 155);
}

TEST_F(Actions, RepeatRestartsItsActionForEachPulse) {
    int calls = 0;
    Action& r = run(act::repeat(act::seq(act::delay(1.0f), act::call([&] { ++calls; })), 3));
    EXPECT_FLOAT_EQ(r.duration(), 3.0f);
    r.step(1.0f);
    r.step(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(r.isDone());
    EXPECT_NEAR(r.step(1.5f), 0.5f, 1e-5);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(r.isDone());
}

TEST_F(Actions, RepeatOfZeroLengthStepsRunsAllPulsesAtOnce) {
    int calls = 0;
    Action& r = run(act::repeat(act::call([&] { ++calls; }), 5));
    EXPECT_FLOAT_EQ(r.step(0.1f), 0.1f);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(r.isDone());
}

// The main menu's banner loop: 4294967294 pulses of wait, hide, set, show and an eased pair.
TEST_F(Actions, HugeRepeatAllocatesNothingPerPulse) {
    int pulses = 0;
    ActionPtr pulse = act::seq(act::delay(4.0f), act::hide(), act::scaleTo(0, 1.2f), act::rotateTo(0, {-20, -20, -20}),
                               act::show(), act::call([&] { ++pulses; }),
                               act::easeBackOut(
                                   act::allTimed(act::scaleTo(1.0f, 1.0f), act::rotateTo(1.0f, {0, 0, 0}))));
    Action& r = run(act::repeat(std::move(pulse), 4294967294u));
    EXPECT_GT(r.duration(), 2.0e10f);

    r.step(kFrame);
    const long before = gAllocations;
    for (int i = 0; i < 20 * 300; ++i) r.step(kFrame);  // 20 pulses of 5 s, frame by frame
    for (int i = 0; i < 1000; ++i) r.step(12.5f);       // and 2500 more, several in one step
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_GE(pulses, 2500);
    EXPECT_FALSE(r.isDone());
}

}  // namespace
