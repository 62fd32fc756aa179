// Replaces the global operator new of the test program; while unarmed it is plain malloc.
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool armed = false;
thread_local bool failed = false;
thread_local std::size_t left = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (armed) {
        if (left == 0) {
            armed = false;
            failed = true;
            throw std::bad_alloc();
        }
        --left;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace colvane::testing {

FailedAllocation::FailedAllocation(std::size_t allowedBefore) {
    left = allowedBefore;
    failed = false;
    armed = true;
}

FailedAllocation::~FailedAllocation() { armed = false; }

bool FailedAllocation::happened() const { return failed; }

}  // namespace colvane::testing
