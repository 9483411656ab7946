#pragma once

#include <cstddef>

// While alive, records the largest single allocation made through operator
// new, so a test can see that a reader sizes nothing after an untrusted count.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t Largest() const;
};

// While alive, makes allocation number `failAt` (0 for the first one made
// after construction) throw std::bad_alloc, as when memory runs out there.
class AllocationFault {
public:
    explicit AllocationFault(std::size_t failAt);
    ~AllocationFault();
    AllocationFault(const AllocationFault&) = delete;
    AllocationFault& operator=(const AllocationFault&) = delete;
    bool Fired() const;
};
