/*
 * Hands out zeroed blocks aligned to 2 MiB, to be released through FreeLargeBlock.
 */
#include "platform/LargeBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace colvane {

namespace {
constexpr std::size_t kHugePage = std::size_t{1} << 21;
}

void* AllocateLargeBlock(std::size_t bytes) {
    // Rounded up to whole 2 MiB units: 1 byte takes 2097152, 2097153 bytes take 4194304.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(block, rounded, MADV_HUGEPAGE);  // only a hint; small pages work too
#endif
    // Touches the pages only after the hint is given.
    std::memset(block, 0, rounded);
    return block;
}

void FreeLargeBlock(void* block) { std::free(block); }

}  // namespace colvane
