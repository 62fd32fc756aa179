#pragma once
// Writing whole outputs: through a file replaced only when complete, and, for builds, not at
// all when the file already holds exactly those bytes (its time then stays as it was).
#include <string>
#include <string_view>
#include <vector>

namespace colvane::cli {

// False when the file already held `bytes` and `ifChanged` left it alone. Throws RunError.
bool WriteWholeFile(const std::string& path, std::string_view bytes, bool ifChanged);

// "target target: dependency", spaces, "#" and "$" escaped as Make reads them.
std::string DepfileText(const std::vector<std::string>& targets, const std::string& dependency);

}  // namespace colvane::cli
