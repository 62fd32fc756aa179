#pragma once
// The generated class's header: banner and class head, then one member per row.
#include <string>

#include "codegen/OutputWriter.h"
#include "definition/DefinitionStream.h"
#include "state/WorkingState.h"

namespace colvane {

// Sets the banner texts, then writes banner and class head; false (nothing written) for a tool other than 0 and 1.
bool WriteHeaderPrologue(WorkingState& form, std::string className, OutputWriter& header);
// Writes the member declarations and the class end; returns 1.
int WriteHeaderMembers(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& header);

// The nine banner lines shared with the source prologue; the last ends with a line end when `closingLineEnd`.
void WriteBanner(const WorkingState& form, const std::string& className, OutputWriter& out, bool closingLineEnd);

}  // namespace colvane
