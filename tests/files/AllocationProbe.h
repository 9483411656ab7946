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
