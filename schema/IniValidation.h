#pragma once
// A check of an INI file against its definition, as the generated class and the platform's
// reader would see the file: values the class would not read as their type (errors), and keys
// the definition lacks, entries the file lacks, repeats, lines the reader takes otherwise than
// they look and array elements outside their sizes (warnings). Reads only.
#include <vector>

#include "definition/Definition.h"
#include "definition/EntryReading.h"
#include "inifile/IniDocument.h"
#include "inifile/IniLayout.h"
#include "platform/Failure.h"
#include "platform/Finding.h"
#include "schema/IniValueReading.h"

namespace colvane {

struct IniValidation {
    std::vector<Finding> findings;  // in line order; texts CP949 like the names they quote
};

// The document must hold no writes. Fails when the definition holds a size the INI file writer
// rejects: which keys the file should hold is then not known. With the companions left out,
// the file is to hold none: sections named as companions are sections the definition does not know.
Result<IniValidation> ValidateIni(const Definition& definition, const IniDocument& document,
                                  const ClassReading& reader, Companions companions = Companions::Written);

}  // namespace colvane
