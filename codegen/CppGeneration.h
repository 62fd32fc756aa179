#pragma once
// Cpp Gen after its preconditions: opens the definition and both outputs, runs the generators,
// logs the result lines, and replaces each target only when its file was written whole.
#include <string>
#include <vector>

#include "platform/FileFailure.h"
#include "state/WorkingState.h"

namespace colvane {

struct CppGenerationOutcome {
    bool opened = false;         // all three files could be opened; else nothing was written
    bool headerWritten = false;  // the header target was replaced
    bool sourceWritten = false;  // the source target was replaced
    std::vector<FileFailure> failures;
};

// Reads sCsvFileName, sHeaderFileName, sSourceFileName and sClassName of the form.
CppGenerationOutcome RunCppGeneration(WorkingState& form);

}  // namespace colvane
