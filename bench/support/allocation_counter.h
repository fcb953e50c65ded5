#pragma once
// Counts a benchmark's heap allocations, linked into it: through operator new (replaced; the C++ code,
// ours and the standard library's), and through malloc, calloc and realloc (wrapped around the C
// library's; every library in the process, SDL and the graphics driver included, and operator new's
// own calls too).
#include <cstdint>

namespace bench {

// Allocations since the program started: through operator new, and through the C allocator.
std::uint64_t allocationCount();
std::uint64_t mallocCount();

// Allocations per item made while it lives (e.g. frames drawn): construct, run, read perItem().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()), mallocStart_(mallocCount()) {}
    std::uint64_t total() const { return allocationCount() - start_; }
    std::uint64_t mallocs() const { return mallocCount() - mallocStart_; }
    double perItem(std::uint64_t items) const { return per(total(), items); }
    double mallocsPerItem(std::uint64_t items) const { return per(mallocs(), items); }

private:
    static double per(std::uint64_t n, std::uint64_t items) {
        return items ? static_cast<double>(n) / static_cast<double>(items) : 0.0;
    }
    std::uint64_t start_, mallocStart_;
};

}  // namespace bench
