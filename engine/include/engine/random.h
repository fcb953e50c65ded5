#pragma once
// The director's seeded random generator: the same seed gives the same run on every machine.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [-1, 1].
    float minusOneToOne();

private:
    std::uint64_t state_ = 0;
};

}  // namespace engine
