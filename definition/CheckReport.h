#pragma once
// The check as the user sees it: every finding of colvane-gen --check, and the few lines the
// window logs about them after a File Load.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/DefinitionCheck.h"

namespace colvane {

// The encoding's findings, unless `encodingChecked` is false (a definition converted from
// UTF-8 as it was read), then the reader's; in line order, the file-wide ones first.
std::vector<CheckFinding> AllCheckFindings(const Definition& definition, std::optional<std::string_view> classBaseName,
                                           bool encodingChecked = true);

// How many findings there are, then the first `shown` as "NAME:LINE: text" (CP949); nothing
// for a definition without findings.
std::vector<std::string> CheckLogLines(const std::vector<CheckFinding>& findings, std::string_view fileName,
                                       std::size_t shown = 5);

}  // namespace colvane
