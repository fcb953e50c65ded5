#pragma once
// Work done away from the frame: a runner takes jobs and runs each once, either on worker threads of
// its own or on the frame thread in slices of a time budget (where a platform has no threads). A job
// hands its result to the frame thread with runOnFrameThread; whoever needs a result sooner claims the
// job and runs it at once (see PictureJob), so no runner ever has to be waited on as a whole.
#include <functional>
#include <memory>

namespace engine {

class JobRunner {
public:
    using Job = std::function<void()>;
    virtual ~JobRunner() = default;
    // Queues `job`; it runs once, in queue order, unless the runner goes first (jobs still queued
    // then are dropped without running).
    virtual void submit(Job job) = 0;
    // Called on the frame thread once a frame: a runner without threads runs queued jobs here until
    // `budgetSeconds` of wall time are spent (at least one job when any is queued). Worker threads
    // need nothing here.
    virtual void runOnFrame(double budgetSeconds) = 0;
};

// `threads` worker threads (at least one), joined when the runner goes. Each runs `threadEnds` (when
// given) as it ends, for what a library keeps per thread.
std::unique_ptr<JobRunner> makeWorkerRunner(int threads, std::function<void()> threadEnds = {});
// No threads: jobs run inside runOnFrame, within its budget.
std::unique_ptr<JobRunner> makeFrameSliceRunner();

}  // namespace engine
