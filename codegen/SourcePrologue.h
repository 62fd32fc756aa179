#pragma once
// The start of the generated source file: banner, includes, constructor and destructor.
#include <string>

#include "codegen/OutputWriter.h"
#include "state/WorkingState.h"

namespace colvane {

// False (nothing written, nothing logged) for a tool other than 0 and 1.
bool WriteSourcePrologue(WorkingState& form, std::string className, OutputWriter& source);

}  // namespace colvane
