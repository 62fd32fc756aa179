#pragma once
// The generated class's header: banner and class head, then one member per row.
#include "codegen/CppJob.h"
#include "codegen/OutputWriter.h"
#include "definition/Definition.h"

namespace colvane {

// Logs the header's start line, then writes banner and class head.
void WriteHeaderPrologue(const CppJob& job, const BannerTexts& banner, OutputWriter& header);
// Writes the member declarations and the class end, then logs the header's closing line.
void WriteHeaderMembers(const CppJob& job, const Definition& definition, OutputWriter& header);

}  // namespace colvane
