#pragma once
// The generated ReadIni and SaveIni methods, one pass over the definition each.
#include "codegen/CppJob.h"
#include "codegen/OutputWriter.h"
#include "definition/Definition.h"

namespace colvane {

void WriteReadIniMethod(const CppJob& job, const Definition& definition, OutputWriter& source);
void WriteSaveIniMethod(const CppJob& job, const Definition& definition, OutputWriter& source);
// ReadIni, then SaveIni, each with its log line, then the closing log line.
void WriteIniMethods(const CppJob& job, const Definition& definition, OutputWriter& source);

}  // namespace colvane
