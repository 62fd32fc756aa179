#pragma once
// The one place that words colvane-gen's findings and failures: as GNU tools write them
// ("FILE:LINE: warning: TEXT") or as MSBuild and Visual Studio's error list read them
// ("FILE(LINE): warning CV0001: TEXT"), the code given by what the line reports.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Failure.h"
#include "platform/Finding.h"

namespace colvane::cli {

enum class DiagnosticsFormat { Gnu, Msvc };

// What a finding is about; each kind has one code (the man page lists them).
enum class FindingKind {
    Definition,         // CV0001: a definition line the generators would skip, misread or disagree on
    DefinitionRefused,  // CV0002: a definition line a generator refuses
    IniValue,           // CV0101: an INI value the class would not read as its entry's type
    IniLine,            // CV0102: an INI line read otherwise than it looks, or an entry the file lacks
    IniLeftOut,         // CV0201: an INI entry --from-ini leaves out of the definition
};

// One finding at `file`:`line` (0: the file as a whole) with the severity it is shown with;
// `utf8Text` already UTF-8.
std::string FindingLine(DiagnosticsFormat format, FindingKind kind, Finding::Severity severity, std::string_view file,
                        std::size_t line, std::string_view utf8Text);

// A failure, its code from its FailureKind (CV1001 and up).
std::string FailureLine(DiagnosticsFormat format, const Failure& failure);

}  // namespace colvane::cli
