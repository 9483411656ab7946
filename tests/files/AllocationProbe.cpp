#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> probing{false};
std::atomic<std::size_t> largest{0};
std::atomic<bool> faulting{false};
std::atomic<std::size_t> untilFault{0};
std::atomic<bool> fired{false};

void* Allocate(std::size_t n) {
    if (probing.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (n > seen && !largest.compare_exchange_weak(seen, n)) {
        }
    }
    if (faulting.load(std::memory_order_relaxed) && untilFault.fetch_sub(1) == 0) {
        faulting = false;
        fired = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

AllocationProbe::AllocationProbe() {
    largest = 0;
    probing = true;
}
AllocationProbe::~AllocationProbe() { probing = false; }
std::size_t AllocationProbe::Largest() const { return largest; }

AllocationFault::AllocationFault(std::size_t failAt) {
    fired = false;
    untilFault = failAt;
    faulting = true;
}
AllocationFault::~AllocationFault() { faulting = false; }
bool AllocationFault::Fired() const { return fired; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The non-throwing forms come from the same heap, so whatever frees their
// blocks (a plain delete, as Qt's JSON reader does) frees what it was given.
// They never fail on purpose: code that asks for them has its own way out.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
