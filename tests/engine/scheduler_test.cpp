// The frame scheduler: every-frame hooks, repeating and one-shot timers, and their safety when a
// callback changes what is scheduled or removes its node.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/testing/frame_patterns.h"
#include "support/core_director.h"

namespace engine {
namespace {

// Counts its every-frame calls and keeps the last frame length, so a test can tell whether the
// hook ran and with what.
struct Hooked : Node {
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

TEST(Scheduler, RepeatingTimerKeepsItsPhase) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, 1.0f);
    core.frames(59);
    EXPECT_EQ(ticks, 0);
    core.frames(1);
    EXPECT_EQ(ticks, 1);
    // Brings the total to 10,799 frames, one short of 180 s. A timer that drifted by a frame over
    // the run would show here or on the next frame.
    core.frames(10800 - 60 - 1);
    EXPECT_EQ(ticks, 179);
    core.frames(1);
    EXPECT_EQ(ticks, 180);  // 180 ticks of 1.0 s in exactly 10,800 frames
}

// At every frame rate, tick N of a repeating timer lands on the first frame whose time reaches N
// intervals (a timer keeps its phase: what a frame overshoots counts towards the next tick), and a
// one-shot fires on the first frame whose time reaches its delay, both within 1e-6 s.
TEST(Scheduler, TimersFireOnTheFrameTheirTimeIsReachedAtAnyFrameRate) {
    // A sum of frame lengths can fall a hair short of an interval it should meet exactly, so a
    // time this close counts as reached.
    constexpr double kTolerance = 1e-6;
    constexpr double kRunSeconds = 200;
    const struct {
        float seconds;
        bool repeat;
    } timers[] = {{1.0f, true}, {0.5f, true}, {2.0f, false}, {1.5f, false}};
    for (const testing::FramePattern& pattern : testing::framePatterns()) {
        for (const auto& timer : timers) {
            test::CoreDirector core;
            Layer* layer = core.runLayer();
            long fired = 0;
            if (timer.repeat)
                layer->schedule([&](float) { ++fired; }, timer.seconds);
            else
                layer->scheduleOnce([&](float) { ++fired; }, timer.seconds);
            testing::PatternClock clock(pattern);
            while (clock.now() < kRunSeconds) {
                core->stepFrame(clock.next());
                // The whole intervals that fit in the time so far: 2.6 s of a 0.5 s timer gives 5.
                // A one-shot is capped at one, so the 1.5 s one at 4 s gives min(2, 1) = 1.
                const long due = static_cast<long>((clock.now() + kTolerance) / timer.seconds);
                const long expected = timer.repeat ? due : std::min(due, 1L);
                if (fired == expected) continue;
                ADD_FAILURE() << pattern.name << ", " << (timer.repeat ? "repeating " : "one-shot ") << timer.seconds
                              << " s: " << fired << " firings after frame " << clock.frames() << " at " << clock.now()
                              << " s, expected " << expected;
                // One report for each pattern and timer is enough; going on could repeat it for
                // every frame left in the run.
                break;
            }
        }
    }
}

// The ticks of a 1 s timer, by frame number, at a few steady rates.
TEST(Scheduler, RepeatingTimerTicksOnTheFramesItsPhaseGives) {
    // With 0.4 s frames the first tick comes at 1.2 s and the second at 2.0 s, on frame 5. A timer
    // that started again from zero at each tick would give frames 3, 6 and 9 instead.
    const struct {
        float frame;
        std::vector<long> tickFrames;
    } cases[] = {
        {0.4f, {3, 5, 8, 10}},    // 1.2, 2.0, 3.2 and 4.0 s
        {0.25f, {4, 8, 12, 16}},  // exactly due: on time, not a frame late
        {0.3f, {4, 7, 10, 14}},   // 1.2, 2.1, 3.0 and 4.2 s
    };
    for (const auto& c : cases) {
        test::CoreDirector core;
        Layer* layer = core.runLayer();
        std::vector<long> ticks;
        // Declared outside the loop because the callback reads it by reference to note the frame
        // it fires in.
        long frame = 0;
        layer->schedule([&](float) { ticks.push_back(frame); }, 1.0f);
        for (frame = 1; frame <= c.tickFrames.back(); ++frame) core->stepFrame(c.frame);
        EXPECT_EQ(ticks, c.tickFrames) << c.frame << " s frames";
    }
}

TEST(Scheduler, TimerCallbackGetsTheTimeSinceItsLastFiring) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    std::vector<float> got;
    // The argument is the time since the timer last fired, about 0.5 s, and not the 1/60 s of the
    // frame it fires in.
    layer->schedule([&](float since) { got.push_back(since); }, 0.5f);
    core.frames(60);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.5f, 1e-4);
    EXPECT_NEAR(got[1], 0.5f, 1e-4);
}

TEST(Scheduler, OneShotFiresOnceWhenItsDelayIsReached) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int calls = 0;
    layer->scheduleOnce([&](float) { ++calls; }, 2.0f);
    // 2 s is 120 frames of 1/60 s: nothing after 119, the call on the next one, and no second call
    // in 200 more.
    core.frames(119);
    EXPECT_EQ(calls, 0);
    core.frames(1);
    EXPECT_EQ(calls, 1);
    core.frames(200);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, OneShotOnANodeWhoseSceneWasReplacedNeverFires) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int calls = 0;
    layer->scheduleOnce([&](float) { ++calls; }, 2.0f);
    // Halfway to the delay. The 300 frames after the switch would take it well past 2 s if the old
    // scene's timers still ran.
    core.frames(60);
    core->replaceScene(Scene::create());
    core.frames(300);
    EXPECT_EQ(calls, 0);
}

TEST(Scheduler, TimersAdvanceOnlyInTheRunningScene) {
    test::CoreDirector core;
    core.runLayer();
    auto next = Scene::create();
    int calls = 0;
    next->scheduleOnce([&](float) { ++calls; }, 1.0f);
    core.frames(120);  // not running yet: no time passes for it
    EXPECT_EQ(calls, 0);
    // The delay counts from here. Had the 120 frames before the switch counted, the timer would be
    // overdue and would not wait for the 60th frame.
    core->replaceScene(std::move(next));
    core.frames(59);
    EXPECT_EQ(calls, 0);
    core.frames(1);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, EveryFrameHook) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Hooked* h = layer->add(std::make_unique<Hooked>());
    core.frames(3);
    EXPECT_EQ(h->updates, 0);  // off until switched on
    h->scheduleUpdate();
    core.frames(3);
    EXPECT_EQ(h->updates, 3);
    EXPECT_FLOAT_EQ(h->lastDt, 1.0f / 60.0f);
    h->unscheduleUpdate();
    core.frames(3);
    EXPECT_EQ(h->updates, 3);
}

TEST(Scheduler, UnscheduleAllStopsTimersAndTheHook) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Hooked* h = layer->add(std::make_unique<Hooked>());
    int calls = 0;
    h->scheduleUpdate();
    // An interval of 0 means every frame, so this timer fires in the one frame before
    // unscheduleAll. The one-shot would come due on frame 30, within the 60 frames that follow.
    h->schedule([&](float) { ++calls; }, 0);
    h->scheduleOnce([&](float) { ++calls; }, 0.5f);
    core.frames(1);
    EXPECT_EQ(calls, 1);
    h->unscheduleAll();
    core.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h->updates, 1);
}

TEST(Scheduler, UnscheduleById) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int a = 0, b = 0;
    const TimerId ida = layer->schedule([&](float) { ++a; }, 0);
    layer->schedule([&](float) { ++b; }, 0);
    core.frames(2);
    layer->unschedule(ida);
    core.frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    layer->unschedule(12345);  // unknown: nothing happens
}

TEST(Scheduler, CallbackUnschedulesItselfAndSchedulesAnother) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int first = 0, second = 0;
    // Captured by reference, since the id is known only once schedule returns; the callback does
    // not run until the first frame below.
    TimerId self = 0;
    self = layer->schedule(
        [&](float) {
            ++first;
            // The callback goes on using its captures after dropping its own timer, and then makes
            // the list grow. The scheduler must keep both the running callback and its own walk
            // through the list valid.
            layer->unschedule(self);
            for (int i = 0; i < 20; ++i) layer->schedule([&](float) { ++second; }, 0);  // grows the list
        },
        0);
    core.frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // new timers start with the next frame
    core.frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 20);
}

TEST(Scheduler, CallbackRemovingItsNodeIsSafe) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    // A weak handle tells whether the node is gone without keeping it alive.
    auto weak = n->weak();
    int later = 0;
    n->schedule(
        [n](float) {
            // Removal must not destroy the node while its callback runs, because the next two
            // lines still use it. By the time core.frames returns it is gone, and the weak handle
            // is null.
            n->removeFromParent();
            n->unscheduleAll();
            n->setPosition(1, 1);  // still alive within the frame
        },
        0);
    n->schedule([&](float) { ++later; }, 0);  // after the first on the same node: never fires
    core.frames(1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(weak.get(), nullptr);
    core.frames(1);
}

TEST(Scheduler, CallbackThatReplacesTheSceneStopsItAtTheNextFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int calls = 0;
    layer->schedule(
        [&](float) {
            ++calls;
            // With an interval of 0 the timer would fire in each of the three later frames if its
            // scene still ran.
            core->replaceScene(Scene::create());
        },
        0);
    core.frames(1);
    EXPECT_EQ(calls, 1);
    core.frames(3);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, OrderInAFrameIsActionsThenHooksThenTimers) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    std::vector<std::string> order;
    struct Probe : Node {
        explicit Probe(std::vector<std::string>& o) : out(o) {}
        void update(float) override { out.push_back("hook"); }
        std::vector<std::string>& out;
    };
    Probe* p = layer->add(std::make_unique<Probe>(order));
    // Hook, timer and action are set up in this order, yet the action comes first: the stage of
    // the frame decides, not the order of these calls.
    p->scheduleUpdate();
    p->scheduleOnce([&](float) { order.push_back("timer"); }, 0);
    p->runAction(act::call([&] { order.push_back("action"); }));
    core.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "hook", "timer"}));
}

}  // namespace
}  // namespace engine
