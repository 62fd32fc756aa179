#pragma once
// The command line of colvane-gen: what to run and on which files.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "definition/TemplateSet.h"

namespace colvane::cli {

// A command line that cannot be run as given; main prints it with a pointer to --help and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    enum class Mode { Generate, Check, Validate, FromIni, Help, Version };
    Mode mode = Mode::Generate;
    int tool = 0;         // nToolSelect: 0 VCL, 1 MFC
    int iniFunction = 0;  // nIniFunction: 0 standard, 1 VCL
    TemplateSet templates = TemplateSet::Classic;
    bool cpp = false;     // after parsing: what Generate writes
    bool ini = false;
    bool verbose = false;
    bool strict = false;
    bool ifChanged = false;
    bool utf8Input = false;  // --input-encoding utf-8: the definition is read as UTF-8
    bool dryRun = false;     // with --ini: the merge as a diff, nothing written
    std::optional<std::string> className;  // as given (UTF-8)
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

// The arguments after the program name. Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

std::string_view UsageText();
// The one line that follows a usage error, as GNU tools print it.
std::string_view UsageHint();

// A name in quotes as GNU tools quote one in a message: 'name', or shell-quoted (QuotedName)
// when it holds a control byte.
std::string InQuotes(const std::string& name);

}  // namespace colvane::cli
