#pragma once
// The names ReplacingFile gives its temporary files, ".colvane-PID-XXXXXX": the process id lets
// a later run tell a leftover from a live file. Both sides share them.
#include <cstdint>
#include <string>

namespace colvane {

inline constexpr char kTemporaryPrefix[] = ".colvane-";

// A fresh random name in `folder` (which ends with its separator, or is empty).
std::string TemporaryName(const std::string& folder, std::uint64_t processId);
// The process id in one of our temporary names, or 0 for any other name.
std::uint64_t TemporaryOwner(const char* name);

}  // namespace colvane
