#pragma once
// The generated ReadIni and SaveIni methods, one pass over the definition each.
#include <string>

#include "codegen/OutputWriter.h"
#include "definition/DefinitionStream.h"
#include "state/WorkingState.h"

namespace colvane {

void WriteReadIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);
void WriteSaveIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);
// ReadIni, then SaveIni, then the closing log line, and records sLastClassName; false
// (nothing written, nothing logged) for a tool other than 0 and 1.
bool WriteIniMethods(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);

}  // namespace colvane
