// The job runners: worker threads run every job once, off the calling thread; the frame-slice
// runner runs jobs only when a frame gives it time, at least one a frame and no more than its budget
// allows; a runner that goes drops what it has not begun.
#include "engine/jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(WorkerRunner, RunsEveryJobOnceOffTheCallingThread) {
    std::atomic<int> ran{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    {
        auto runner = makeWorkerRunner(2);
        for (int i = 0; i < 100; ++i)
            runner->submit([&] {
                if (std::this_thread::get_id() == caller) onCaller = true;
                ++ran;
            });
        for (int i = 0; i < 500 && ran < 100; ++i) std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(ran, 100);
    EXPECT_FALSE(onCaller);
}

TEST(WorkerRunner, GoingAwayFinishesTheJobItRunsAndDropsTheRest) {
    std::atomic<int> ran{0};
    std::atomic<bool> started{false};
    {
        auto runner = makeWorkerRunner(1);
        runner->submit([&] {
            started = true;
            std::this_thread::sleep_for(30ms);
            ++ran;
        });
        for (int i = 0; i < 10; ++i) runner->submit([&] { ++ran; });
        while (!started) std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ran, 1);
}

// What a library keeps per thread (SDL's error message) is freed by the hook on the thread that made it.
TEST(WorkerRunner, EachWorkerRunsTheEndHookOnItsOwnThreadAsItEnds) {
    std::mutex mutex;
    std::vector<std::thread::id> workers, ended;
    {
        auto runner = makeWorkerRunner(3, [&] {
            std::lock_guard lock(mutex);
            ended.push_back(std::this_thread::get_id());
        });
        std::atomic<int> waiting{0};
        for (int i = 0; i < 3; ++i)
            runner->submit([&] {
                {
                    std::lock_guard lock(mutex);
                    workers.push_back(std::this_thread::get_id());
                }
                ++waiting;
                // Held until all three run, so that each worker takes one job.
                for (int n = 0; n < 1000 && waiting < 3; ++n) std::this_thread::sleep_for(1ms);
            });
        for (int i = 0; i < 1000 && waiting < 3; ++i) std::this_thread::sleep_for(1ms);
        std::lock_guard lock(mutex);
        EXPECT_TRUE(ended.empty()) << "no worker ends while the runner lives";
    }
    std::sort(workers.begin(), workers.end());
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, workers);
}

TEST(FrameSliceRunner, RunsJobsInOrderOnlyWithinFrameSlices) {
    auto runner = makeFrameSliceRunner();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) runner->submit([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    runner->runOnFrame(0.0);  // no time to spare still runs one job
    EXPECT_EQ(order, (std::vector<int>{0}));
    runner->runOnFrame(10.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(FrameSliceRunner, StopsWhenTheBudgetIsSpent) {
    auto runner = makeFrameSliceRunner();
    int ran = 0;
    for (int i = 0; i < 10; ++i)
        runner->submit([&ran] {
            std::this_thread::sleep_for(5ms);
            ++ran;
        });
    runner->runOnFrame(0.012);  // room for about three
    EXPECT_GE(ran, 1);
    EXPECT_LT(ran, 10);
}

}  // namespace
}  // namespace engine
