#pragma once
// The few lines the window logs at File Load and at each command about what colvane-gen --check
// finds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/DefinitionCheck.h"

namespace colvane {

// How many findings there are, then the first `shown` as "NAME:LINE: text" (CP949); nothing
// for a definition without findings.
std::vector<std::string> CheckLogLines(const std::vector<Finding>& findings, std::string_view fileName,
                                       std::size_t shown = 5);

}  // namespace colvane
