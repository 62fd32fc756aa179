#pragma once
// A fault seam for tests: the Win32 stand-in for a file size limit. Every replacing file's
// writes fail once it would grow past the limit, with the cause a POSIX limit gives (EFBIG).
// Not for the program.
#include <cstdint>
#include <optional>

namespace colvane::win32 {

void SetWriteLimitForTesting(std::optional<std::uint64_t> bytes);

}  // namespace colvane::win32
