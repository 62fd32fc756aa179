#pragma once
// A check of an INI file against its definition, as the generated class and the platform's
// reader would see the file: values the class would not read as their type (errors), and keys
// the definition lacks, entries the file lacks, repeats, lines the reader takes otherwise than
// they look and array elements outside their sizes (warnings). Reads only, and never holds the
// file: it is read twice in pieces, first for its section headers, then line by line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/Definition.h"
#include "definition/EntryReading.h"
#include "inifile/IniLayout.h"
#include "platform/Failure.h"
#include "platform/Finding.h"
#include "schema/IniValueReading.h"

namespace colvane {

struct IniValidation {
    std::vector<Finding> findings;  // in line order; texts CP949 like the names they quote
};

// The findings for an INI file's bytes. Fails when the definition holds a size the INI file
// writer rejects: which keys the file should hold is then not known. With the companions left
// out, the file is to hold none: sections named as companions are sections the definition does
// not know.
Result<IniValidation> ValidateIni(const Definition& definition, std::string_view bytes, const ClassReading& reader,
                                  Companions companions = Companions::Written);

// The findings for the INI file at `path`, handed to `take` in line order as they are found
// (a section's own are held until its end, where the entries it lacks are known). Fails as
// ValidateIni does, and when the file cannot be read or changed while it was read.
Result<void> ValidateIniFile(const Definition& definition, const std::string& path, const ClassReading& reader,
                             Companions companions, const std::function<void(Finding&&)>& take);

}  // namespace colvane
