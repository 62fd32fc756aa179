#pragma once
// The size of an open C stream's file, for progress; 0 for anything but a plain file.
#include <cstdint>
#include <cstdio>

namespace colvane {

std::uint64_t SizeOfOpenFile(std::FILE* file);

}  // namespace colvane
