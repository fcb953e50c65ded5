#pragma once
// Counts the program's heap allocations through operator new (linked into a benchmark, it replaces
// the global operator new and delete). Allocations SDL or C code make with malloc are not counted.
#include <cstdint>

namespace bench {

// Allocations since the program started.
std::uint64_t allocationCount();

// Allocations per item made while it lives (e.g. frames drawn): construct, run, read perItem().
class AllocationWindow {
public:
    AllocationWindow() : start_(allocationCount()) {}
    std::uint64_t total() const { return allocationCount() - start_; }
    double perItem(std::uint64_t items) const {
        return items ? static_cast<double>(total()) / static_cast<double>(items) : 0.0;
    }

private:
    std::uint64_t start_;
};

}  // namespace bench
