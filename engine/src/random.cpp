// splitmix64: small, fast and identical on every platform. Floats are built from the top bits of
// each draw (no standard distributions: their results differ between library versions).
#include "engine/random.h"

namespace engine {

void Random::reseed(std::uint64_t seed) { state_ = seed; }

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Divides by 2^24 - 1 so that both ends, -1 and 1, can occur.
float Random::minusOneToOne() { return static_cast<float>(static_cast<double>(next() >> 40) * 2.0 / 16777215.0 - 1.0); }

}  // namespace engine
