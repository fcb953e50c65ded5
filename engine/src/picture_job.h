#pragma once
// One picture file decoded ahead of need. Exactly one party claims the job and decodes it: a worker
// of the job runner, or the frame thread when a sprite needs the picture before any worker began it.
// The frame thread may also wait for a worker that has it (that picture alone).
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform.h"

namespace engine {

class PictureJob {
public:
    // `listed`: the size the pack's manifest gives the picture, checked before it is decoded.
    PictureJob(std::string path, std::optional<PictureSize> listed) : path_(std::move(path)), listed_(listed) {}

    // True for the one caller that must then run().
    bool claim() { return !claimed_.exchange(true); }
    // Decodes the file (any thread) and marks the job done.
    void run(PictureSource& source) {
        std::string why;
        std::optional<Picture> picture = listed_ ? source.loadListed(path_, *listed_, &why) : source.load(path_, &why);
        std::lock_guard lock(mutex_);
        picture_ = std::move(picture);
        why_ = std::move(why);
        done_ = true;
        doneSignal_.notify_all();
    }
    // Blocks until the job is done.
    void wait() {
        std::unique_lock lock(mutex_);
        doneSignal_.wait(lock, [this] { return done_; });
    }
    // The result of a finished job (taken once).
    std::optional<Picture> take(std::string* why) {
        std::lock_guard lock(mutex_);
        if (why) *why = std::move(why_);
        return std::move(picture_);
    }

private:
    const std::string path_;
    const std::optional<PictureSize> listed_;
    std::atomic<bool> claimed_{false};
    std::mutex mutex_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    std::optional<Picture> picture_;
    std::string why_;
};

}  // namespace engine
