// The two job runners: worker threads fed from one queue, and slices of the frame thread's time.
#include "engine/jobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Jobs start in the order of submitting, but with several threads they may overlap and finish in
// another order.
class WorkerRunner : public JobRunner {
public:
    // A count of zero or less still gives one thread. The threads start in the body, once every
    // member they use has been constructed.
    WorkerRunner(int threads, std::function<void()> threadEnds) : threadEnds_(std::move(threadEnds)) {
        for (int i = 0; i < std::max(1, threads); ++i)
            workers_.emplace_back([this] {
                work();
                if (threadEnds_) threadEnds_();
            });
    }
    // Jobs still queued are discarded unrun, while those already running are waited for, along
    // with each thread's threadEnds_ call. The joins come after the lock is released, since a
    // worker needs the mutex to see stopping_.
    ~WorkerRunner() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }
    void submit(Job job) override {
        {
            std::lock_guard lock(mutex_);
            // Reached when a running job submits another while the destructor waits; the new job
            // is dropped.
            if (stopping_) return;
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    void runOnFrame(double) override {}

private:
    void work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested under the lock, so a wake-up without work, or a job
                // queued before the wait began, does no harm.
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs with the mutex free, so other workers go on taking jobs and the job itself may
            // submit more.
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    const std::function<void()> threadEnds_;
    std::vector<std::thread> workers_;
};

class FrameSliceRunner : public JobRunner {
public:
    void submit(Job job) override { queue_.push_back(std::move(job)); }
    void runOnFrame(double budgetSeconds) override {
        using clock = std::chrono::steady_clock;
        const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, budgetSeconds)));
        // Time is checked only after a job, so each call runs at least one if any is queued, even
        // on a zero budget. With 2 ms and jobs of 3 ms, one runs per call.
        do {
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            // Removed before it runs, because the job may submit to this same queue.
            queue_.pop_front();
            job();
        } while (clock::now() < end);
    }

private:
    std::deque<Job> queue_;  // frame thread only
};

}  // namespace

std::unique_ptr<JobRunner> makeWorkerRunner(int threads, std::function<void()> threadEnds) {
    return std::make_unique<WorkerRunner>(threads, std::move(threadEnds));
}
std::unique_ptr<JobRunner> makeFrameSliceRunner() { return std::make_unique<FrameSliceRunner>(); }

}  // namespace engine
