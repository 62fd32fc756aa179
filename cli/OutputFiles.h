#pragma once
// The depfile a build reads to know when to run colvane-gen again.
#include <string>
#include <vector>

namespace colvane::cli {

// "target target: dependency", spaces, "#" and "$" escaped as Make reads them.
std::string DepfileText(const std::vector<std::string>& targets, const std::string& dependency);

}  // namespace colvane::cli
