#pragma once
// Cpp Gen after its preconditions: opens both outputs, runs the generators over the definition
// (which log their own lines), and replaces the two targets together or neither of them.
#include "codegen/CppJob.h"
#include "definition/Definition.h"

namespace colvane {

// Both files are written out and synced aside before either target changes; on any failure
// both targets stay as they were. The failure names the file that failed (the header when
// both did: a header put back in vain names where its old bytes are kept); the other target
// was left as it was. The job's `ended` hears what became of each file, for the caller's
// result lines.
Result<CppResult> GenerateCpp(const CppJob& job, const Definition& definition);

}  // namespace colvane
