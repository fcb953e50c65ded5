/*
 * Builds the frame lengths that timing tests step by. A steady pattern holds a single length,
 * which FramePattern's indexing repeats; the jittered one is drawn from a seeded generator.
 */
#include "engine/testing/frame_patterns.h"

#include "engine/random.h"

namespace engine::testing {

FramePattern jitteredFrames(std::uint64_t seed) {
    constexpr std::size_t kLengths = 4096;
    constexpr float kShortest = 0.004f, kLongest = 0.1f;
    Random random(seed);
    FramePattern pattern{"jittered, seed " + std::to_string(seed), {}};
    pattern.lengths.reserve(kLengths);
    for (std::size_t i = 0; i < kLengths; ++i) {
        // Maps -1..1 onto 0..1, then onto the range: a draw of 0 gives 0.5 and so 0.052 s.
        const float unit = (random.minusOneToOne() + 1.0f) / 2.0f;
        pattern.lengths.push_back(kShortest + unit * (kLongest - kShortest));
    }
    return pattern;
}

const std::vector<FramePattern>& framePatterns() {
    static const std::vector<FramePattern> patterns = {
        {"1/60 s", {1.0f / 60.0f}}, {"0.5 s, exact", {0.5f}},   {"0.25 s, exact", {0.25f}}, {"0.1 s", {0.1f}},
        {"0.4 s", {0.4f}},          {"1/30 s", {1.0f / 30.0f}}, jitteredFrames(7),
    };
    return patterns;
}

}  // namespace engine::testing
