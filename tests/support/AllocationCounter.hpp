#pragma once
// Replaces the global operator new and delete so a test can count what is
// allocated while an AllocationCount lives: how many calls, the largest one and
// the bytes in all. The replacements belong to the whole program, so include this
// in exactly one source file of it.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// g++ inlines these into new-expressions and then mistakes malloc/free for a
// mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace zt::testsupport {

struct AllocationStats {
    std::atomic<bool> counting{false};
    std::atomic<long> calls{0};
    std::atomic<std::size_t> largest{0};
    std::atomic<std::size_t> total{0};

    void Note(std::size_t n) {
        if (!counting.load(std::memory_order_relaxed)) return;
        calls.fetch_add(1, std::memory_order_relaxed);
        total.fetch_add(n, std::memory_order_relaxed);
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (n > seen && !largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
        }
    }
};

inline AllocationStats gAllocationStats;

// Counts from zero while it lives; the figures stay readable after it ends.
class AllocationCount {
public:
    AllocationCount() {
        gAllocationStats.calls = 0;
        gAllocationStats.largest = 0;
        gAllocationStats.total = 0;
        gAllocationStats.counting = true;
    }
    ~AllocationCount() { gAllocationStats.counting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    static long Calls() { return gAllocationStats.calls.load(); }
    static std::size_t Largest() { return gAllocationStats.largest.load(); }
    static std::size_t Total() { return gAllocationStats.total.load(); }
};

inline void* CountedAllocate(std::size_t n) {
    gAllocationStats.Note(n);
    return std::malloc(n == 0 ? 1 : n);
}

inline void* CountedAllocateAligned(std::size_t n, std::align_val_t align) {
    gAllocationStats.Note(n);
    void* p = nullptr;
    const auto a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    return ::posix_memalign(&p, a, n == 0 ? 1 : n) == 0 ? p : nullptr;
}

}  // namespace zt::testsupport

void* operator new(std::size_t n) {
    if (void* p = zt::testsupport::CountedAllocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = zt::testsupport::CountedAllocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return zt::testsupport::CountedAllocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return zt::testsupport::CountedAllocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = zt::testsupport::CountedAllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = zt::testsupport::CountedAllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
