#pragma once
// Cpp Gen after its preconditions: opens both outputs, runs the generators over the definition,
// logs the result lines, and replaces the two targets together or neither of them.
#include "codegen/CppJob.h"
#include "definition/Definition.h"

namespace colvane {

// Both files are written out and synced aside before either target changes; on any failure
// both targets stay as they were, the failing file logs its failure line and the other one
// that it was kept.
CppResult GenerateCpp(const CppJob& job, const Definition& definition);

}  // namespace colvane
