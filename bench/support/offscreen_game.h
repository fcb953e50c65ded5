#pragma once
// The whole game started on the offscreen platform (pictures decoded, frames drawn by the software
// renderer, no window), driven frame by frame, with each frame's wall time measured. Benchmarks walk
// the menus and levels with it as a player would.
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/testing/temp_folder.h"

namespace bench {

class OffscreenGame {
public:
    // `paced`: frames are spaced 1/60 s apart in wall time, as on a display (work off the frame
    // thread then has the time it would have in play); otherwise they run back to back.
    explicit OffscreenGame(bool paced);
    ~OffscreenGame();
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    engine::Director& director() { return *director_; }

    // Steps `seconds` worth of 1/60 s frames, each one timed.
    void wait(double seconds);
    void tap(engine::Vec2 design);
    void back();

    // Wall time of every frame stepped so far, in seconds, and the scene each one ended on.
    const std::vector<double>& frameSeconds() const { return frames_; }
    const std::vector<std::string>& frameScenes() const { return scenes_; }
    // Resident memory at the end of every frame, in MB, when asked for (`recordMemory`).
    void recordMemory(bool on) { recordMemory_ = on; }
    const std::vector<double>& frameMegabytes() const { return megabytes_; }

private:
    void frame();
    engine::testing::TempFolder data_;
    std::unique_ptr<engine::Director> director_;
    bool paced_;
    double nextDeadline_ = 0;
    std::vector<double> frames_;
    std::vector<std::string> scenes_;
    bool recordMemory_ = false;
    std::vector<double> megabytes_;
};

// Peak resident memory of this process so far, in MB.
double peakRssMegabytes();
// Resident memory now, in MB.
double currentRssMegabytes();

// The median and the largest of `values` (0 when empty).
double median(std::vector<double> values);
double largest(const std::vector<double>& values);

}  // namespace bench
