#pragma once
// A Markdown table of every entry of the definition, for an application's documentation:
// section, key, type, shape, the INI keys as the INI file writer writes them, default, comment.
// UTF-8 (cells decoded from CP949); "|" and "\" in cells are escaped.
#include <string>
#include <string_view>

#include "definition/DefinitionStream.h"

namespace colvane {

// Throws ConversionError where the INI file writer would (a Dim1/Dim2 that is not an integer).
std::string ReferenceTableText(DefinitionStream& definition);

// A cell's text made safe inside a Markdown table cell.
std::string EscapeTableCell(std::string_view utf8);

}  // namespace colvane
