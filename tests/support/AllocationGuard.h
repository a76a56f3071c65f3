/// Counts the heap calls of the current thread, to show that audio code makes none.
#pragma once

namespace Kivo::test {

class AllocationGuard {
public:
    AllocationGuard();

    /// Allocations and frees that this thread has made since the guard was created.
    long count() const;

private:
    long start;
};

} // namespace Kivo::test
