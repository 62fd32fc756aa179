#pragma once
// What every run reports about a definition, as --check does: its text encoding (unless it was
// read as UTF-8), what the generators would skip or get wrong, and a definition that gives no
// entry at all; what the chosen class would misread. Texts are CP949, in line order, the
// file-wide ones first.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "definition/Definition.h"
#include "schema/ClassFindings.h"
#include "schema/DefinitionCheck.h"

namespace colvane {

// What these findings take from a DefinitionCheck: given to the definition's read, the check
// then reports them in the pass that reads the file.
CheckScope FindingsScope(std::optional<std::string_view> classBaseName, bool readAsUtf8, const ClassChoice& choice = {});

std::vector<Finding> DefinitionFindings(const Definition& definition, std::optional<std::string_view> classBaseName,
                                             bool readAsUtf8, const ClassChoice& choice = {});

// The same findings handed over one at a time, in the same order, without holding them all.
void ForEachDefinitionFinding(const Definition& definition, std::optional<std::string_view> classBaseName,
                              bool readAsUtf8, const ClassChoice& choice,
                              const std::function<void(const Finding&)>& take);


}  // namespace colvane
