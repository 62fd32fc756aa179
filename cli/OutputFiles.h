#pragma once
// The depfile a build reads to know when to run colvane-gen again.
#include <string>
#include <vector>

#include "platform/Failure.h"

namespace colvane::cli {

// "target target: dependency", spaces, "#" and "$" escaped as Make and Ninja read them. A
// name holding what neither can take as part of a name (a control byte such as a line end,
// which would start a recipe; ";", "|", "=", "%", a wildcard, a backslash or colon past a
// drive) is refused: the failure names it.
Result<std::string> DepfileText(const std::vector<std::string>& targets, const std::string& dependency);

}  // namespace colvane::cli
