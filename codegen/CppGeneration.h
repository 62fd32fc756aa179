#pragma once
// Cpp Gen after its preconditions: opens both outputs, runs the generators over the definition
// (which log their own lines), and replaces the two targets together or neither of them.
#include "codegen/CppJob.h"
#include "definition/Definition.h"

namespace colvane {

// Both files are written out and synced aside before either target changes; on any failure
// both targets stay as they were. A definition that could not be read fails first. The
// result says what became of each file, for the caller's result lines.
CppResult GenerateCpp(const CppJob& job, const Definition& definition);

}  // namespace colvane
