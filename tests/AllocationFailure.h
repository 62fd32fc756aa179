#pragma once
// A seam for out-of-memory tests: while a FailedAllocation is alive, the given allocation of
// this thread (counted from its start) throws std::bad_alloc once, as a large request would.
#include <cstddef>

namespace colvane::testing {

class FailedAllocation {
public:
    explicit FailedAllocation(std::size_t allowedBefore);
    ~FailedAllocation();
    FailedAllocation(const FailedAllocation&) = delete;
    FailedAllocation& operator=(const FailedAllocation&) = delete;
    bool happened() const;
};

}  // namespace colvane::testing
