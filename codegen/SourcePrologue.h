#pragma once
// The start of the generated source file: banner, includes, constructor and destructor.
#include "codegen/CppJob.h"
#include "codegen/OutputWriter.h"

namespace colvane {

// Logs the source's start line, then writes its start.
void WriteSourcePrologue(const CppJob& job, const BannerTexts& banner, OutputWriter& source);

}  // namespace colvane
