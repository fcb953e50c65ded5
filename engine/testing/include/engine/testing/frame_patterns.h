#pragma once
// Frame lengths for timing tests. The headless clock's 1/60 s rounds up as a float, so every frame
// overshoots a little and an exact tie between elapsed time and an interval never happens; the
// desktop and the page step by measured wall time, where exact ties and uneven frames do. These
// patterns give tests both: steady lengths that add up to a second exactly (0.25, 0.5) or not (0.1,
// 0.4, 1/30), and a jittered sequence from a fixed seed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

struct FramePattern {
    std::string name;
    std::vector<float> lengths;  // repeated from the start once used up
    float operator[](std::size_t frame) const { return lengths[frame % lengths.size()]; }
};

// Uneven frames between 4 ms and 100 ms, the same on every machine for the same seed.
FramePattern jitteredFrames(std::uint64_t seed);

// The standard 1/60 s, the steady lengths above and one jittered sequence.
const std::vector<FramePattern>& framePatterns();

// A clock that adds up a pattern's lengths as the engine is given them (each a float, summed in
// double), for working out on which frame something is due.
class PatternClock {
public:
    explicit PatternClock(const FramePattern& pattern) : pattern_(pattern) {}
    // The next frame's length; `now()` includes it afterwards.
    float next() {
        const float dt = pattern_[frames_++];
        now_ += dt;
        return dt;
    }
    double now() const { return now_; }
    std::size_t frames() const { return frames_; }

private:
    const FramePattern& pattern_;
    std::size_t frames_ = 0;
    double now_ = 0;
};

}  // namespace engine::testing
