#pragma once
// Cpp Gen after its preconditions: opens the definition and both outputs, runs the generators,
// logs the result lines, and replaces the two targets together or neither of them.
#include <string>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/ReplacingFile.h"
#include "state/WorkingState.h"

namespace colvane {

struct CppGenerationOutcome {
    bool opened = false;           // all three files could be opened; else nothing was written
    bool headerGenerated = false;  // the generators completed the header
    bool sourceGenerated = false;
    bool headerWritten = false;    // the target holds the new header (replaced, or unchanged)
    bool sourceWritten = false;    // the same for the source; both or neither
    bool headerUnchanged = false;  // IfChanged: already held these bytes, left alone
    bool sourceUnchanged = false;
    std::vector<FileFailure> failures;  // the files that could not be read or written
};

// Reads sCsvFileName, sHeaderFileName, sSourceFileName and sClassName of the form. Both files
// are written out and synced aside before either target changes; on any failure both targets
// stay as they were, the failing file logs its failure line and the other one that it was kept.
CppGenerationOutcome RunCppGeneration(WorkingState& form, WritePolicy policy = WritePolicy::Replace);

}  // namespace colvane
