/*
 * Replaces the plain global new and delete operators with versions that count requested bytes.
 * Allocate adds to the live total and raises the peak, Release subtracts, and a measurement
 * compares the peak with the total at its start.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> baseline{0};

// Each block carries its size in front, keeping the alignment that plain new
// promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) noexcept {
    void* raw = std::malloc(size + kHeader);
    if (!raw) return nullptr;
    *static_cast<std::size_t*>(raw) = size;
    // fetch_add returns the old total, so size is added again: 100 live plus 50 gives 150.
    const std::size_t now = live.fetch_add(size) + size;
    std::size_t seen = peak.load();
    // A failed exchange reloads `seen`, so the loop ends once this thread's total is stored or
    // another has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return static_cast<char*>(raw) + kHeader;
}

void Release(void* p) noexcept {
    if (!p) return;
    // Steps back to malloc's own pointer, where the size is kept.
    void* raw = static_cast<char*>(p) - kHeader;
    live.fetch_sub(*static_cast<std::size_t*>(raw));
    std::free(raw);
}

void* AllocateOrThrow(std::size_t size) {
    void* p = Allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace counting {

void StartMeasure() {
    baseline = live.load();
    // Starting level with the baseline, the peak can only rise, so the difference never wraps
    // below zero.
    peak = baseline.load();
}

std::size_t PeakExtraBytes() { return peak.load() - baseline.load(); }

}  // namespace counting

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size passed in is ignored; the header's count is the one subtracted.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
