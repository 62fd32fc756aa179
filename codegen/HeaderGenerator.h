#pragma once
// The generated class's header: banner and class head, then one member per row.
#include <string>

#include "codegen/OutputWriter.h"
#include "definition/DefinitionStream.h"
#include "state/WorkingState.h"

namespace colvane {

// Sets the banner texts, then writes banner and class head; false (nothing written) for a tool other than 0 and 1.
bool WriteHeaderPrologue(WorkingState& form, std::string className, OutputWriter& header);
// Writes the member declarations and the class end; false (nothing written) for a tool other than 0 and 1.
bool WriteHeaderMembers(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& header);

}  // namespace colvane
