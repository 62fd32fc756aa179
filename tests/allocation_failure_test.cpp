// The test program's operator new replacement: every form counts and pairs with its delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "AllocationFailure.h"

namespace colvane {
namespace {

// std::stable_sort takes its buffer through the nothrow form and gives it back through delete;
// a replacement missing that form mixed two allocators (sanitizers report the mismatch).
TEST(AllocationFailure, EveryFormOfNewPairsWithItsDelete) {
    std::vector<std::string> names;
    for (int i = 500; i > 0; --i) names.push_back(std::string(40, 'a') + std::to_string(i % 97));
    std::stable_sort(names.begin(), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    delete[] new int[7];
    ::operator delete(::operator new(24, std::nothrow), std::nothrow);
    ::operator delete[](::operator new[](24, std::nothrow), std::nothrow);
    struct alignas(64) Line {
        char bytes[64];
    };
    Line* line = new Line;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(line) % 64, 0u);
    delete line;
    Line* lines = new Line[3];
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines) % 64, 0u);
    delete[] lines;
    void* aligned = ::operator new(100, std::align_val_t{256}, std::nothrow);
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 256, 0u);
    ::operator delete(aligned, std::align_val_t{256}, std::nothrow);
}

// The armed allocation fails in whichever form it comes: nullptr where the form throws nothing.
// Results are checked once disarmed, so that the checks' own allocations do not count.
TEST(AllocationFailure, TheArmedAllocationFailsInTheNothrowFormsToo) {
    void* first = nullptr;
    void* second = nullptr;
    void* aligned = nullptr;
    bool threw = false;
    std::optional<testing::FailedAllocation> allocation;
    allocation.emplace(1);
    first = ::operator new(8, std::nothrow);
    second = ::operator new(8, std::nothrow);
    const bool nothrowFailed = allocation->happened();
    allocation.emplace(0);
    aligned = ::operator new(8, std::align_val_t{128}, std::nothrow);
    const bool alignedFailed = allocation->happened();
    allocation.emplace(0);
    try {
        static_cast<void>(::operator new[](16));
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    allocation.reset();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(nothrowFailed);
    EXPECT_EQ(aligned, nullptr);
    EXPECT_TRUE(alignedFailed);
    EXPECT_TRUE(threw);
    ::operator delete(first);
}

}  // namespace
}  // namespace colvane
