#include "platform/LargeBlock.h"

#include <cstring>
#include <malloc.h>
#include <new>

namespace colvane {

namespace {
constexpr std::size_t kHugePage = std::size_t{1} << 21;
}

// Large pages need a privilege ordinary users lack, so this is aligned memory only.
void* AllocateLargeBlock(std::size_t bytes) {
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = _aligned_malloc(rounded, kHugePage);
    if (block == nullptr) throw std::bad_alloc();
    std::memset(block, 0, rounded);
    return block;
}

void FreeLargeBlock(void* block) { _aligned_free(block); }

}  // namespace colvane
