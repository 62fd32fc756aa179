/*
 * Turns the command line into one Options value or a Failure with a usage message. ParseOptions
 * calls ParsedOptions, which first lets getopt_long collect the options, then judges their
 * combination, picks the mode and takes the operands. A refusal anywhere in the parse is thrown as
 * UsageError, which ParseOptions turns into the returned Failure. The option enum, kLongOptions,
 * the switch and UsageText describe the same options and have to change together. The scan runs on
 * getopt's global variables, so two parses must not overlap.
 */
#include "cli/Options.h"

#include <getopt.h>

#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/Failure.h"
#include "platform/PathParts.h"
#include "platform/SystemNames.h"
#include "platform/WholeFile.h"
#include "schema/DefinitionFindings.h"

namespace colvane::cli {

// Puts a name in quotes for a message. When QuotedName hands the name back unchanged, plain single
// quotes go round it; otherwise its result is used as it is, so the name is not quoted twice.
std::string InQuotes(const std::string& name) {
    const std::string quoted = QuotedName(name);
    return quoted == name ? "'" + name + "'" : quoted;
}

// Fits a console 80 columns wide: no line is longer than 79.
std::string_view UsageText() {
    // Adjacent literals join into one constant, so the returned view stays valid for the whole
    // run. A line added here needs its own newline escape, or it runs into the next one.
    return "usage: colvane-gen [OPTION]... DEFINITION OUTPUT_BASE\n"
           "       colvane-gen [OPTION]... -d DIR DEFINITION\n"
           "       colvane-gen --reference FILE.md [--class NAME] DEFINITION\n"
           "       colvane-gen --check [--strict] [--tool vcl|mfc]\n"
           "                   [--ini-function standard|vcl] [--templates classic|mended]\n"
           "                   [--class NAME] [--input-encoding cp949|utf-8] DEFINITION\n"
           "       colvane-gen --validate [--strict] [--no-companions] [--tool vcl|mfc]\n"
           "                   [--ini-function standard|vcl] [--templates classic|mended]\n"
           "                   [--input-encoding cp949|utf-8] DEFINITION FILE.ini\n"
           "       colvane-gen --ini --dry-run [OPTION]... DEFINITION OUTPUT_BASE\n"
           "       colvane-gen --from-ini [--tool vcl|mfc] [--ini-function standard|vcl]\n"
           "                   [-o DEFINITION] FILE.ini\n"
           "       colvane-gen -h | --help | -V | --version\n"
           "\n"
           "Writes OUTPUT_BASE.h and OUTPUT_BASE.cpp (--cpp) and OUTPUT_BASE.ini (--ini)\n"
           "from the CSV definition; with neither option, all three. A DEFINITION of -\n"
           "is standard input. Long options may be shortened to any unique prefix.\n"
           "\n"
           "  --tool vcl|mfc        the class flavour (default vcl)\n"
           "  --ini-function standard|vcl\n"
           "                        VCL code through the profile functions or TIniFile\n"
           "                        (default standard)\n"
           "  --templates classic|mended\n"
           "                        the class's templates: classic as the window writes\n"
           "                        them (default), or mended so that the class compiles\n"
           "                        and reads back what it saves\n"
           "  --cpp                 write the .h and .cpp\n"
           "  --ini                 write (merge into) the .ini\n"
           "  -d, --output-dir DIR  write the files into DIR, named after the definition's\n"
           "                        file title (its name less the last four bytes)\n"
           "  --class NAME          the class base name (default: the definition's file\n"
           "                        title)\n"
           "  --if-changed          leave outputs whose content would not change untouched\n"
           "  --depfile FILE        write a Make-style depfile naming the outputs\n"
           "  --reference FILE.md   write a Markdown table of the entries (- for standard\n"
           "                        output)\n"
           "  --check               only report suspicious lines as FILE:LINE: warning:\n"
           "                        TEXT on stdout (every run reports them on stderr),\n"
           "                        and what the generators refuse as\n"
           "                        FILE:LINE: error: TEXT (exit 1); defaults and\n"
           "                        literals are judged for the chosen class\n"
           "  --strict              make the findings errors: exit 1, and a run writes\n"
           "                        nothing; with --validate: exit 1 on warnings too\n"
           "  --dry-run             with --ini: print the merge as a unified diff and\n"
           "                        write nothing (exit 1 when it would change the file)\n"
           "  --no-companions       with --ini or --validate: the entries only, no\n"
           "                        _EXPLAIN and _DIVISION sections (for a file another\n"
           "                        program owns)\n"
           "  --validate            check FILE.ini against the definition as the\n"
           "                        generated class reads it:\n"
           "                        FILE:LINE: error|warning: TEXT on stderr\n"
           "  --from-ini            write a first definition from FILE.ini\n"
           "  -o DEFINITION         with --from-ini: the file to write (default or -:\n"
           "                        stdout)\n"
           "  --ini-encoding cp949|utf-16\n"
           "                        the encoding of a new INI file (default cp949);\n"
           "                        UTF-16 with its byte-order mark reads on any code\n"
           "                        page through the wide profile functions; a merge\n"
           "                        keeps the file's own encoding\n"
           "  --input-encoding cp949|utf-8\n"
           "                        how the definition is saved; utf-8 (with or without\n"
           "                        a byte-order mark) is converted to CP949 as it is\n"
           "                        read (default cp949)\n"
           "  --diagnostics-format gnu|msvc\n"
           "                        findings and errors as FILE:LINE: warning: TEXT\n"
           "                        (gnu, the default) or, for MSBuild, as\n"
           "                        FILE(LINE): warning CV0001: TEXT (msvc)\n"
           "  --verbose             print the log lines to stderr\n"
           "  -h, --help            print this help and exit\n"
           "  -V, --version         print the version and exit\n"
           "\n"
           "SOURCE_DATE_EPOCH, when set, gives the banner date (UTC).\n";
}

std::string_view UsageHint() { return "Try 'colvane-gen --help' for more information.\n"; }

namespace {

// A command line that cannot be run as given: thrown inside the parse only, and returned from
// ParseOptions as its failure.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Long options without a short form return these.
enum : int {
    // Counting starts above the values of the short option letters, so the two cannot collide in
    // the switch. kTool has to stay the lowest: the parse takes an optopt below it for a short
    // option's letter.
    kTool = 256,
    kIniFunction,
    kTemplates,
    kInputEncoding,
    kIniEncoding,
    kClass,
    kDepfile,
    kReference,
    kCpp,
    kIni,
    kVerbose,
    kStrict,
    kIfChanged,
    kCheck,
    kValidate,
    kFromIni,
    kDryRun,
    kNoCompanions,
    kDiagnosticsFormat,
    kOutputDir,  // the long forms of the short options, so that optopt tells short from long
                 // (-o of --from-ini has none: "--output" would take the prefix of --output-dir)
    kHelp,
    kVersion,
};

// The null flag pointer in the rows makes getopt_long return the row's last value, which the
// switch in ParsedOptions handles; a row without a case there would end in the default branch as a
// usage error. The row of nulls ends the table both for getopt_long and for the loop in Refusal.
const option kLongOptions[] = {
    {"tool", required_argument, nullptr, kTool},
    {"ini-function", required_argument, nullptr, kIniFunction},
    {"templates", required_argument, nullptr, kTemplates},
    {"input-encoding", required_argument, nullptr, kInputEncoding},
    {"ini-encoding", required_argument, nullptr, kIniEncoding},
    {"class", required_argument, nullptr, kClass},
    {"depfile", required_argument, nullptr, kDepfile},
    {"reference", required_argument, nullptr, kReference},
    {"output-dir", required_argument, nullptr, kOutputDir},
    {"cpp", no_argument, nullptr, kCpp},
    {"ini", no_argument, nullptr, kIni},
    {"verbose", no_argument, nullptr, kVerbose},
    {"strict", no_argument, nullptr, kStrict},
    {"if-changed", no_argument, nullptr, kIfChanged},
    {"check", no_argument, nullptr, kCheck},
    {"validate", no_argument, nullptr, kValidate},
    {"from-ini", no_argument, nullptr, kFromIni},
    {"dry-run", no_argument, nullptr, kDryRun},
    {"no-companions", no_argument, nullptr, kNoCompanions},
    {"diagnostics-format", required_argument, nullptr, kDiagnosticsFormat},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The leading ':' has getopt_long return ':' for a missing value and print nothing itself,
// so that every usage message is ours and reads alike on every system.
constexpr char kShortOptions[] = ":hVd:o:";

// Gives 0 or 1 by position, so callers compare with 1 to find the second word. The match is exact
// and case-sensitive: --tool VCL throws, and the message lists both words.
int Choice(std::string_view option, std::string_view value, std::string_view zero, std::string_view one) {
    if (value == zero) return 0;
    if (value == one) return 1;
    throw UsageError(std::string(option) + ": expected " + std::string(zero) + " or " + std::string(one) + ", not '" +
                     std::string(value) + "'");
}

// What went wrong with the argument getopt_long could not take: `shortOption` is the letter of
// a short option, 0 for a long one, whose text is `arg`. A long option that names one of ours
// either lacks its value or was given one it does not take (glibc and mingw-w64 tell these two
// apart differently, so the option's own kind decides).
std::string Refusal(const std::string& arg, int shortOption, bool missingValue) {
    // A short option is settled by its letter: -o at the end of the line gives "-o needs a value",
    // and -x gives "unknown option '-x'".
    if (shortOption != 0) {
        const std::string name = std::string("-") + static_cast<char>(shortOption);
        return missingValue ? name + " needs a value" : "unknown option '" + name + "'";
    }
    // Drops an attached value, so --cpp=yes is looked up as --cpp. Without an equals sign find
    // gives npos and the whole text stays.
    const std::string name = arg.substr(0, arg.find('='));
    std::vector<const option*> matches;
    for (const option* o = kLongOptions; o->name != nullptr; ++o) {
        const std::string full = std::string("--") + o->name;
        // An exact name wins over longer ones that share its start. For --ini=x the rows
        // ini-function and ini-encoding are collected first, then the row ini replaces them;
        // without this step the option would be called ambiguous.
        if (full == name) {
            matches = {o};
            break;
        }
        if (full.starts_with(name)) matches.push_back(o);
    }
    if (matches.empty()) return "unknown option '" + name + "'";
    // For example, --c fits --class, --cpp and --check, and the message lists them in table order.
    if (matches.size() > 1) {
        std::string all;
        for (const option* match : matches) all += (all.empty() ? "--" : ", --") + std::string(match->name);
        return "option '" + name + "' is ambiguous: " + all;
    }
    // One row is left, and its has_arg decides: --cpp=yes gives "--cpp takes no value", a bare
    // --depfile gives "--depfile needs a value". The name comes from the table, so a typed prefix
    // is shown in full.
    const std::string full = std::string("--") + matches.front()->name;
    return full + (matches.front()->has_arg == no_argument ? " takes no value" : " needs a value");
}

// OUTPUT_BASE starts three file names; a folder there would give ".h" files inside it or a
// name beside it.
void RefuseFolderBase(const std::string& base) {
    // True when the folder part is the whole base, as for out/, which leaves no file name to put
    // before .h.
    const bool endsInSeparator = DirectoryPart(base) == base;
    // A base without a separator at its end is refused too when a folder of that name exists; the
    // suggestion then gets the missing slash, so out becomes out/Config.
    if (endsInSeparator || KindOfPath(base) == PathKind::Folder) {
        throw UsageError("OUTPUT_BASE " + InQuotes(base) + " names a folder; give a base such as " +
                         InQuotes(base + (endsInSeparator ? "" : "/") + "Config") + ", or -d DIR");
    }
}

// --class in CP949; `namesAClass`: it must also be able to name the generated class.
std::string GivenClassName(const std::string& given, bool namesAClass) {
    // Conversion comes first because the identifier test works on the CP949 bytes; the messages
    // still show the name as it was given.
    std::optional<std::string> name = SystemTextToCp949(given);
    if (!name) throw UsageError("--class " + InQuotes(given) + " has a character CP949 cannot represent");
    // --check passes false here, so it accepts a name that is no identifier; the run that writes
    // outputs passes true, even with --ini alone.
    if (namesAClass && !IsCppIdentifier(*name)) throw UsageError("--class " + InQuotes(given) + " is no C++ identifier");
    return std::move(*name);
}

// Works in two steps: the loop records what was given, and the checks after it judge the whole, so
// they do not depend on the order of the options. An unknown option or a wrong word throws inside
// the loop already, even next to --help. The branches for the separate modes return on their own;
// what falls through is the run that writes files.
Options ParsedOptions(const std::vector<std::string>& args) {
    Options options;
    // Held back until the scan ends, because the flavour depends on both values: --ini-function
    // vcl --tool mfc must give the same as the reverse order.
    int tool = 0;         // --tool: 0 vcl, 1 mfc
    int iniFunction = 0;  // --ini-function: 0 standard, 1 vcl
    bool help = false;
    bool version = false;
    // Three flags instead of setting options.mode at once, so that two of these given together are
    // noticed; with the mode alone the last one would win.
    bool check = false;
    bool validate = false;
    bool fromIni = false;

    // getopt_long wants a char* array that starts with the program name, and it may reorder the
    // pointers, so it works on copies and args stays untouched. storage must not change once argv
    // points into it, since optarg points there too.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("colvane-gen");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    // The null ends argv as getopt_long expects. It is not counted in argc, and the operand list
    // below leaves it off again.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    optind = 0;  // a fresh scan: both glibc and mingw-w64 start over on 0
    opterr = 0;
    for (;;) {
        // Reset on each turn: getopt_long sets it for long options only, so -1 marks a short one,
        // and an index from an earlier turn cannot lend it a wrong name.
        int index = -1;
        const int c = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, &index);
        if (c == -1) break;
        // Takes the full name from the table, so --temp foo is reported as --templates.
        const std::string name = index >= 0 ? std::string("--") + kLongOptions[index].name : std::string();
        switch (c) {
            case kTool: tool = Choice(name, optarg, "vcl", "mfc"); break;
            case kIniFunction: iniFunction = Choice(name, optarg, "standard", "vcl"); break;
            case kInputEncoding: options.utf8Input = Choice(name, optarg, "cp949", "utf-8") == 1; break;
            case kIniEncoding:
                // Set even for cp949, so that the checks below can tell a given --ini-encoding
                // from none and refuse it with --check whichever word it had.
                options.iniEncoding = Choice(name, optarg, "cp949", "utf-16") == 1 ? IniEncoding::Utf16Le : IniEncoding::Cp949;
                break;
            case kTemplates:
                options.templates = Choice(name, optarg, "classic", "mended") == 1 ? TemplateSet::Mended : TemplateSet::Classic;
                break;
            // An empty value is stored as given and refused after the scan. A repeated option
            // overwrites the earlier value.
            case kClass: options.className = optarg; break;
            case kDepfile: options.depfile = optarg; break;
            case kReference: options.reference = optarg; break;
            case 'd':
            case kOutputDir: options.outputDir = optarg; break;
            case kCpp: options.cpp = true; break;
            case kIni: options.ini = true; break;
            case kVerbose: options.verbose = true; break;
            case kStrict: options.strict = true; break;
            case kIfChanged: options.ifChanged = true; break;
            case kCheck: check = true; break;
            case kValidate: validate = true; break;
            case kFromIni: fromIni = true; break;
            case kDryRun: options.dryRun = true; break;
            case kNoCompanions: options.noCompanions = true; break;
            case kDiagnosticsFormat:
                options.diagnostics = Choice(name, optarg, "gnu", "msvc") == 1 ? DiagnosticsFormat::Msvc : DiagnosticsFormat::Gnu;
                break;
            case 'o': options.output = optarg; break;
            case 'h':
            case kHelp: help = true; break;
            case 'V':
            case kVersion: version = true; break;
            default: {
                // optind has moved past the argument in question (or past its missing value).
                const int at = optind - 1 < argc ? optind - 1 : argc - 1;
                const bool valueMissing = c == ':';
                // optopt is the letter of a short option, such as 111 for -o, but the enum value
                // of a long option that lacks its value, such as 261 for --class. Anything outside
                // 1 to 255 therefore counts as a long option.
                const int shortOption = optopt > 0 && optopt < kTool ? optopt : 0;
                throw UsageError(Refusal(argv[static_cast<std::size_t>(at)], shortOption, valueMissing));
            }
        }
    }
    // getopt_long has moved the operands behind the options, in argv (not in storage).
    const std::vector<std::string> positional(std::next(argv.begin(), optind), std::prev(argv.end()));
    // Done before the first return, so the flavour is set whatever the mode.
    options.flavour = FlavourOf(tool, iniFunction);

    // Help, then version, come before the checks on combinations, so --help --check --validate
    // still gives the help.
    if (help) {
        options.mode = Options::Mode::Help;
        return options;
    }
    if (version) {
        options.mode = Options::Mode::Version;
        return options;
    }
    // --class= leaves a name that is set but empty, which is refused; without --class there is no
    // name and the check passes.
    if (options.className && options.className->empty()) throw UsageError("--class needs a name");
    if (options.depfile == kStandardStream) throw UsageError("--depfile needs a file name, not -");
    // Each flag counts as 1, so a sum above 1 means that at least two of the runs were asked for.
    if (int(check) + int(validate) + int(fromIni) > 1)
        throw UsageError("--check, --validate and --from-ini are separate runs");
    if (!options.output.empty() && !fromIni) throw UsageError("-o goes with --from-ini");
    // A dry run writes nothing: the options that write other files have no place in it.
    if (options.dryRun && (check || validate || fromIni || !options.ini || options.cpp || !options.reference.empty() ||
                           !options.depfile.empty()))
        throw UsageError("--dry-run goes with --ini alone, and writes no --cpp, --reference or --depfile");
    if (options.iniEncoding && (check || validate || fromIni))
        throw UsageError("--ini-encoding goes with the INI file (--ini)");
    // Gathers the options that choose or shape written files, for the three runs below to refuse.
    // -o, --dry-run, --ini-encoding and --no-companions are missing because they have checks of
    // their own.
    const bool outputs = options.cpp || options.ini || options.ifChanged || !options.depfile.empty() ||
                         !options.reference.empty() || !options.outputDir.empty();
    // --cpp alone writes no INI file and is refused. With neither --cpp nor --ini the option
    // passes, because the default further down can still turn the INI file on.
    if (options.noCompanions && (check || fromIni || (!validate && options.cpp && !options.ini)))
        throw UsageError("--no-companions goes with --ini or --validate");

    if (validate) {
        if (outputs) throw UsageError("--validate takes no output options");
        if (positional.size() != 2) throw UsageError("--validate takes DEFINITION and FILE.ini");
        options.mode = Options::Mode::Validate;
        options.definition = positional[0];
        options.iniFile = positional[1];
        return options;
    }
    if (fromIni) {
        if (outputs) throw UsageError("--from-ini takes no output options but -o");
        // Templates and input encoding are judged by value, so --templates classic passes here and
        // --templates mended does not.
        if (options.className || options.utf8Input || options.templates != TemplateSet::Classic || options.strict)
            throw UsageError("--from-ini takes only --tool, --ini-function and -o");
        if (positional.size() != 1) throw UsageError("--from-ini takes one FILE.ini");
        options.mode = Options::Mode::FromIni;
        options.iniFile = positional[0];
        return options;
    }

    if (check) {
        if (outputs) throw UsageError("--check takes no output options");
        if (positional.size() != 1) throw UsageError("--check takes one DEFINITION");
        options.mode = Options::Mode::Check;
        options.definition = positional[0];
        if (options.className) options.classNameCp949 = GivenClassName(*options.className, false);
        return options;
    }

    // What remains is the run that writes: it takes two operands, one operand with -d, or one
    // operand with --reference alone.
    if (positional.empty()) throw UsageError("missing DEFINITION and OUTPUT_BASE");
    if (positional.size() > 2) throw UsageError("too many arguments: " + InQuotes(positional[2]));
    options.definition = positional[0];
    if (options.definition == kStandardStream && !options.depfile.empty())
        throw UsageError("--depfile needs a DEFINITION file to name, not standard input");
    // With -d the files are named after the definition: -d out and Config.csv give the base
    // out/Config.
    if (!options.outputDir.empty()) {
        if (positional.size() == 2) throw UsageError("give OUTPUT_BASE or -d DIR, not both");
        // Standard input has no file title; the class name stands in for it.
        std::string title = options.definition == kStandardStream ? options.className.value_or("")
                                                                  : FileTitle(FileNamePart(options.definition));
        // Standard input without --class ends here, as there is nothing to name the files after.
        if (title.empty()) throw UsageError(InQuotes(options.definition) + " gives no file title to name the files; give OUTPUT_BASE");
        std::string base = options.outputDir;
        // The added letter stands for a file name. If base ends in a separator, the folder part of
        // the longer path is base itself; out becomes outx, whose folder part is not out, so it
        // gets its slash.
        if (DirectoryPart(base + "x") != base) base += '/';  // no separator at its end yet
        options.outputBase = base + title;
    } else if (positional.size() == 1) {
        if (options.reference.empty()) throw UsageError("missing OUTPUT_BASE");
        // --cpp and --ini are on here only if the user gave them, because the default that turns
        // both on comes later. Moving that default up would make this refuse a plain --reference
        // run.
        if (options.cpp || options.ini || !options.depfile.empty() || options.iniEncoding)
            throw UsageError("--cpp, --ini, --ini-encoding and --depfile need an OUTPUT_BASE");
        // Leaves before the default below, so --cpp and --ini stay off and outputBase stays unset.
        return options;  // the reference alone
    } else {
        options.outputBase = positional[1];
    }
    // An operand can be an empty string, for instance from an unset shell variable in quotes. It
    // is caught before the folder check, so that it gets its own message.
    if (options.outputBase.empty()) throw UsageError("OUTPUT_BASE is empty");
    // Comes after the checks above, which need to know what the user gave, and before the next
    // one, which needs the final choice.
    if (!options.cpp && !options.ini) options.cpp = options.ini = true;
    // Only --cpp without --ini still fails here, since the default has just turned the INI file on
    // for a line with neither.
    if (options.iniEncoding && !options.ini) throw UsageError("--ini-encoding goes with the INI file (--ini)");
    // Looks at the path itself, so it waits until the options are known to fit together.
    RefuseFolderBase(options.outputBase);
    if (options.className) options.classNameCp949 = GivenClassName(*options.className, true);
    return options;
}

}  // namespace

// Catches UsageError only; another exception, such as one for lack of memory, passes on to the
// caller. The failure names no file, because the fault lies in the command line and has no place
// to point to.
Result<Options> ParseOptions(const std::vector<std::string>& args) {
    try {
        return ParsedOptions(args);
    } catch (const UsageError& error) {
        return Failure{.file = {}, .cause = error.what()};
    }
}

}  // namespace colvane::cli
