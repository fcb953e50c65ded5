#pragma once
// A small seeded generator (SplitMix64) so the pack comes out byte-identical on every run;
// the standard distributions are avoided because their output differs between libraries.
//
// Draw once per statement (or in a braced list, which runs left to right): the arguments of one
// call are evaluated in an order each compiler chooses, so `f(rng.unit(), rng.unit())` gives one
// picture from GCC and another from Clang.
#include <cstdint>

namespace assetgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    Rng(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0)
        : Rng(a * 1000003ull + b * 7919ull + c * 104729ull + 17) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // In [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return unit() < p; }
    struct Span {
        double lo, hi;
    };
    double uniform(Span s) { return uniform(s.lo, s.hi); }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
