#pragma once
// A Markdown table of every entry of the definition, for an application's documentation:
// section, key, type, shape, the INI keys as the INI file writer writes them, default, comment.
// UTF-8 (cells decoded from CP949); "|" and "\" in cells are escaped.
#include <string>
#include <string_view>

#include "definition/Definition.h"
#include "platform/Failure.h"
#include "platform/ReplacingFile.h"

namespace colvane {

struct ReferenceJob {
    std::string target;
    WritePolicy policy = WritePolicy::Replace;
};

// The table, or the failure where the INI file writer fails (a Dim1/Dim2 that is not an integer).
Result<std::string> ReferenceTableText(const Definition& definition);
// The table written to the job's target, replaced whole or left as it was.
Result<void> WriteReference(const ReferenceJob& job, const Definition& definition);

// A cell's text made safe inside a Markdown table cell.
std::string EscapeTableCell(std::string_view utf8);

}  // namespace colvane
