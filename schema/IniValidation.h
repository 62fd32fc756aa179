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
#include "platform/Failure.h"
#include "schema/IniFinding.h"
#include "schema/IniValueReading.h"

namespace colvane {

struct IniValidation {
    std::vector<IniFinding> findings;  // in line order
    // The definition could not be read, or holds a size the INI file writer rejects.
    std::optional<Failure> failure;
};

// The findings for an INI file's bytes.
IniValidation ValidateIni(const Definition& definition, std::string_view bytes, const ClassReading& reader);

// The findings for the INI file at `path`, handed to `take` in line order as they are found
// (a section's own are held until its end, where the entries it lacks are known). The failure
// when the definition cannot be used or the file cannot be read, or changed while it was read.
std::optional<Failure> ValidateIniFile(const Definition& definition, const std::string& path, const ClassReading& reader,
                                       const std::function<void(IniFinding&&)>& take);

}  // namespace colvane
