#pragma once
// Cpp Gen after its preconditions: opens both outputs, runs the generators over the definition,
// logs the result lines, and replaces the two targets together or neither of them.
#include "codegen/CppJob.h"
#include "definition/Definition.h"

namespace colvane {

// Both files are written out and synced aside before either target changes; on any failure
// both targets stay as they were, the failing file logs its failure line and the other one
// that it was kept. The failure names the file that failed (the header when both did: a
// header put back in vain names where its old bytes are kept); the other target was left as
// it was. An Open failure comes before anything was written; after any other the methods were.
Result<CppResult> GenerateCpp(const CppJob& job, const Definition& definition);

// The class the next run's result lines name until its methods are written: the job's own once
// its methods were, else the job's last one.
const std::string& LastClassNameAfter(const CppJob& job, const Result<CppResult>& result);

}  // namespace colvane
