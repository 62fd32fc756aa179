#pragma once
// A check of an INI file against its definition, as the generated class and the platform's
// reader would see the file: values the class would not read as their type (errors), and keys
// the definition lacks, entries the file lacks, repeats, lines the reader takes otherwise than
// they look and array elements outside their sizes (warnings). Reads only.
#include <vector>

#include "definition/DefinitionStream.h"
#include "inifile/IniDocument.h"
#include "inifile/IniFinding.h"
#include "inifile/IniValueReading.h"

namespace colvane {

// Findings in line order. A size the INI file writer rejects throws ConversionError. The
// document must hold no writes.
std::vector<IniFinding> ValidateIni(DefinitionStream& definition, IniDocument& document, const ValueReader& reader);

}  // namespace colvane
