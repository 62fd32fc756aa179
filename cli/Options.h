#pragma once
// The command line of colvane-gen: what to run and on which files. ParseOptions refuses a
// command line that cannot be run before anything is read or written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Diagnostics.h"
#include "definition/Flavour.h"
#include "definition/TemplateSet.h"
#include "inifile/IniDocument.h"
#include "platform/Failure.h"

namespace colvane::cli {

struct Options {
    enum class Mode { Generate, Check, Validate, FromIni, Help, Version };
    Mode mode = Mode::Generate;
    Flavour flavour = Flavour::VclProfile;  // --tool and --ini-function together
    TemplateSet templates = TemplateSet::Classic;
    bool cpp = false;     // after parsing: what Generate writes
    bool ini = false;
    bool verbose = false;
    bool strict = false;
    bool ifChanged = false;
    bool utf8Input = false;  // --input-encoding utf-8: the definition is read as UTF-8
    bool dryRun = false;     // with --ini: the merge as a diff, nothing written
    bool noCompanions = false;  // --ini and --validate: no _EXPLAIN and _DIVISION sections
    std::optional<IniEncoding> iniEncoding;  // --ini-encoding: a new INI file's encoding
    DiagnosticsFormat diagnostics = DiagnosticsFormat::Gnu;
    std::optional<std::string> className;  // as given (UTF-8)
    // --class in CP949, for the runs that name a class with it (Check; Generate with --cpp or
    // --ini, where it must also name a class); empty otherwise.
    std::string classNameCp949;
    std::string depfile;
    std::string reference;   // "-": standard output
    std::string definition;  // "-": standard input
    std::string outputDir;   // -d: the outputs take the definition's file title inside it
    std::string outputBase;  // empty when only the reference is written
    std::string iniFile;     // --validate and --from-ini: the INI file read
    std::string output;      // --from-ini -o: the definition written; empty for stdout
};

// The name a path of "-" stands for in messages and depfiles.
inline constexpr char kStandardStream[] = "-";

// The arguments after the program name. A command line that cannot be run is a failure whose
// cause alone is the message (no file); main prints it with a pointer to --help and exits 2.
// Looks at the file system only to refuse an OUTPUT_BASE that names a folder.
Result<Options> ParseOptions(const std::vector<std::string>& args);

std::string_view UsageText();
// The one line that follows a usage error, as GNU tools print it.
std::string_view UsageHint();

}  // namespace colvane::cli
