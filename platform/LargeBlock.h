#pragma once
// Zeroed memory for a large table, aligned to 2 MiB and in huge pages where the system offers
// them (a hint only). Throws std::bad_alloc when there is no memory.
#include <cstddef>

namespace colvane {

void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block);

}  // namespace colvane
