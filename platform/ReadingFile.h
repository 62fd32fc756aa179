#pragma once
// A file opened for reading in binary as a C stream, for readers that go through it in pieces.
#include <cstdint>
#include <cstdio>
#include <string>

namespace colvane {

// Nothing, with the system's cause in `reason`, when the file cannot be opened; a folder is
// refused here, since every read of it would fail and look like an empty file.
std::FILE* OpenForReading(const std::string& path, std::string& reason);
// The size of an open stream's file, for progress; 0 for anything but a plain file.
std::uint64_t SizeOfOpenFile(std::FILE* file);

}  // namespace colvane
