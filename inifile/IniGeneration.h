#pragma once
// Ini Gen after its start line, pause, precondition and the definition's read: runs the INI
// file writer and logs the result line.
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"

namespace colvane {

Result<void> GenerateIni(const IniJob& job, const Definition& definition);

}  // namespace colvane
