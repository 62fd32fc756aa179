#pragma once
// The generated ReadIni and SaveIni methods, one pass over the definition each.
#include <string>

#include "codegen/OutputWriter.h"
#include "definition/DefinitionStream.h"
#include "state/WorkingState.h"

namespace colvane {

void WriteReadIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);
void WriteSaveIniMethod(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);
// ReadIni, then SaveIni, then the closing log line; records sLastClassName and returns 1.
int WriteIniMethods(WorkingState& form, std::string className, DefinitionStream& definition, OutputWriter& source);

}  // namespace colvane
