#pragma once
// Ini Gen after its start line, pause and precondition: takes the definition and runs the INI
// file writer; the caller logs the result line.
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"

namespace colvane {

// A definition that could not be read fails first, with its log line; nothing is written.
IniResult GenerateIni(const IniJob& job, const Definition& definition);

}  // namespace colvane
