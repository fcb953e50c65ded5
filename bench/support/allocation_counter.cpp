// The replaced global operator new and delete, and the C allocator's entry points wrapped around
// glibc's own (which the C library provides for exactly this), counting every allocation.
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both totals only ever grow, and relaxed order is enough because no other data is published
// through them. They are constant-initialised, so allocations made by other static initialisers
// are counted correctly.
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gMallocs{0};

// The malloc called here is the wrapper defined below, so one plain operator new raises both
// gAllocations and gMallocs.
void* countedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A zero size asks for one byte, because malloc(0) may return null, which would be taken for
    // exhaustion and thrown as bad_alloc.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at alignment 32
    // become 71 / 32 * 32 = 64. Zero stays zero and is replaced by one alignment unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

// Counts the attempt like countedAlloc, but reports failure as null, since the nothrow forms must
// not throw.
void* countedNothrow(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace bench {
std::uint64_t allocationCount() { return gAllocations.load(std::memory_order_relaxed); }
std::uint64_t mallocCount() { return gMallocs.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedNothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedNothrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return countedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAlignedAlloc(size, a); }
// Plain and aligned blocks both come from the C allocator, so free suits every form of delete.
// Releases leave the totals unchanged.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

// Forwards to the __libc_ name, since calling malloc here would recurse forever.
void* malloc(std::size_t size) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Each call counts as one allocation, even when the block is resized in place.
void* realloc(void* p, std::size_t size) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
