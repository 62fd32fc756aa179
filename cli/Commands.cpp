#include "cli/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/OutputFiles.h"
#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/MethodTemplates.h"
#include "codegen/ReferenceTable.h"
#include "definition/Definition.h"
#include "definition/Flavour.h"
#include "definition/Utf8Definition.h"
#include "inifile/IniDocument.h"
#include "inifile/IniGeneration.h"
#include "inifile/IniTexts.h"
#include "platform/Cp949.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/PathParts.h"
#include "platform/StandardStreams.h"
#include "platform/SystemNames.h"
#include "platform/WholeFile.h"
#include "schema/DefinitionCheck.h"
#include "schema/DefinitionFindings.h"
#include "schema/DefinitionFromIni.h"
#include "schema/IniValidation.h"
#include "text/UnifiedDiff.h"

namespace colvane::cli {

namespace {

void PrintLine(std::string_view utf8) { WriteErrorLine(utf8); }

// The reproducible-builds convention: a decimal count of seconds; unset or empty means the local date.
std::optional<Failure> RunClock(Clock& clock) {
    clock = SystemLocalTime;
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0') return std::nullopt;
    const std::string text = value;
    long long seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || seconds > (9'000'000'000'000LL - 9) / 10)
            return Failure{.file = {}, .cause = "SOURCE_DATE_EPOCH '" + text + "' is not a count of seconds since 1970"};
        seconds = seconds * 10 + (c - '0');
    }
    const LocalTime time = UtcTimeFromEpoch(seconds);
    clock = [time] { return time; };
    return std::nullopt;
}

std::string FromDefinitionName(const std::string& definition) { return FileTitle(FileNamePart(definition)); }

constexpr char kTitleNotCp949[] =
    "the file name has a character CP949 cannot represent, so it cannot name the class; give --class";

// --class in CP949; a usage error when CP949 cannot hold it.
std::string GivenClassName(const std::string& given) {
    std::optional<std::string> name = SystemTextToCp949(given);
    if (!name) throw UsageError("--class '" + given + "' has a character CP949 cannot represent");
    return std::move(*name);
}

// The class base name in CP949, from --class or the definition's file title. A name that cannot
// name the class is refused before anything is read or written.
std::optional<Failure> ClassBaseName(const Options& options, std::string& className) {
    if (options.className) {
        className = GivenClassName(*options.className);
        if (!IsCppIdentifier(className)) throw UsageError("--class '" + *options.className + "' is no C++ identifier");
        return std::nullopt;
    }
    const std::string title = FromDefinitionName(options.definition);
    std::optional<std::string> name = SystemTextToCp949(title);
    if (!name) return Failure{.file = options.definition, .cause = kTitleNotCp949};
    if (name->empty()) return Failure{.file = options.definition, .cause = "gives no file title to name the class; give --class"};
    if (!IsCppIdentifier(*name)) {
        return Failure{.file = options.definition,
                       .cause = "the file title '" + title + "' is no C++ identifier to name the class; give --class"};
    }
    className = std::move(*name);
    return std::nullopt;
}

// OUTPUT_BASE starts three file names; a folder there would give ".h" files inside it or a
// name beside it.
void RefuseFolderBase(const std::string& base) {
    const bool endsInSeparator = DirectoryPart(base) == base;
    if (endsInSeparator || KindOfPath(base) == PathKind::Folder) {
        throw UsageError("OUTPUT_BASE '" + base + "' names a folder; give a base such as '" + base +
                         (endsInSeparator ? "" : "/") + "Config', or -d DIR");
    }
}

// The definition read once, from its file or, for "-", from standard input.
Definition ReadDefinition(const Options& options) {
    const InputEncoding encoding = options.utf8Input ? InputEncoding::Utf8 : InputEncoding::Cp949;
    if (options.definition != kStandardStream) return Definition::Read(options.definition, encoding);
    return Definition::FromInput(ReadStandardInput(options.definition), options.definition, encoding);
}

// Each finding as "FILE:LINE: warning: TEXT", in UTF-8, handed over as it is found; `error`
// tells whether it is what a generator refuses, shown as "error:"; under `strict` (a --strict
// run that writes) every finding is shown so.
void ForEachFindingLine(const Options& options, const Definition& definition, std::optional<std::string_view> className,
                        bool strict, const std::function<void(std::string&& line, bool error)>& take) {
    ForEachDefinitionFinding(definition, className, options.utf8Input, [&](const CheckFinding& finding) {
        const std::string text = Cp949ToUtf8Lossy(finding.text);
        take(finding.error || strict ? FailureMessage(Failure{.file = options.definition, .line = finding.line, .cause = text})
                                     : WarningMessage(options.definition, finding.line, text),
             finding.error);
    });
}

// A verbose run shows the log lines on stderr, in UTF-8.
Log RunLog(bool verbose, Clock clock) {
    if (!verbose) return Log({}, std::move(clock));
    return Log([](std::string_view line, bool) { PrintLine(Cp949ToUtf8Lossy(line)); }, std::move(clock));
}

// The log lines of the run's end, as the window's first run logs them.
void LogCppResult(const Log& log, const CppResult& result, std::string_view className) {
    switch (result.stop) {
        case CppStop::DefinitionUnread: log.Timed(texts::kCsvOpenFailedFirst); return;
        case CppStop::HeaderNotOpened: log.Timed(texts::kHeaderOpenFailed); return;
        case CppStop::SourceNotOpened: log.Timed(texts::kSourceOpenFailed); return;
        case CppStop::Generated: break;
    }
    if (result.replaced) {
        log.Timed(JoinedLine(className, texts::kSourceWritten));
        return;
    }
    if (result.headerReady && result.headerFailed) log.Timed(texts::kHeaderNotWritten);
    log.Timed(JoinedLine(className, result.sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!result.headerFailed) log.Timed(texts::kHeaderKept);
}

std::optional<Failure> GenerateClass(const Options& options, const Definition& definition, const std::string& className,
                                     const Log& log) {
    log.Timed(texts::kCppGenStart);
    CppJob job;
    job.flavour = FlavourOf(options.tool, options.iniFunction);
    job.templates = options.templates;
    job.className = className;
    job.headerFile = options.outputBase + ".h";
    job.sourceFile = options.outputBase + ".cpp";
    job.policy = options.ifChanged ? WritePolicy::IfChanged : WritePolicy::Replace;
    job.log = log;
    // The result lines of a first Cpp Gen in the window: no earlier class to name.
    job.headerPrepared = [&log](bool ready) { log.Timed(ready ? texts::kHeaderWritten : texts::kHeaderNotWritten); };
    CppResult result = GenerateCpp(job, definition);
    LogCppResult(log, result, className);
    if (result.failure) {
        // Only a target that exists can have been left as it was.
        if (!result.keptTarget.empty() && KindOfPath(result.keptTarget) == PathKind::File)
            result.failure->cause += "; " + result.keptTarget + " was left as it was";
        return result.failure;
    }
    if (options.verbose && result.headerUnchanged) PrintLine(job.headerFile + " is unchanged");
    if (options.verbose && result.sourceUnchanged) PrintLine(job.sourceFile + " is unchanged");
    return std::nullopt;
}

// `preview`, when set, takes the file before and after the merge instead of a save.
std::optional<Failure> GenerateIniFile(const Options& options, const Definition& definition, const Log& log,
                                       const std::function<void(std::string_view, std::string_view)>& preview = {}) {
    log.Timed(texts::kIniGenStart);
    IniJob job;
    job.iniFile = options.outputBase + ".ini";
    job.options.preview = preview;
    // Verbose runs show the untimed log line already.
    if (!options.verbose) {
        job.options.notice = [&job](std::string_view note) { PrintLine(job.iniFile + ": " + std::string(note)); };
    }
    job.log = log;
    IniResult result = GenerateIni(job, definition);
    if (!result.failure) log.Timed(texts::kIniWritten);
    if (result.failure && result.rowsKept && !preview)
        result.failure->cause += "; the entries of the rows before it are in " + job.iniFile;
    return result.failure;
}

// What --check would say, on every run that writes; under --strict it stops the run before any output.
std::optional<Failure> ReportFindings(const Options& options, const Definition& definition,
                                      std::optional<std::string_view> className) {
    // Written in pieces of about 64 KiB: a definition can draw a finding every few rows.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string piece;
    std::size_t count = 0;
    ForEachFindingLine(options, definition, className, options.strict, [&](std::string&& line, bool) {
        ++count;
        piece += line;
        piece.push_back('\n');
        if (piece.size() >= kPiece) {
            WriteErrorLines(piece);
            piece.clear();
        }
    });
    if (!piece.empty()) WriteErrorLines(piece);
    if (options.strict && count != 0) {
        return Failure{.file = options.definition,
                       .cause = std::to_string(count) + " finding" + (count == 1 ? "" : "s") +
                                " under --strict; nothing was written"};
    }
    return std::nullopt;
}

void PrintTo(std::FILE* stream, std::string_view bytes) {
    // Standard error in its one encoding, line by line.
    if (stream == stderr) {
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
            WriteErrorLine(bytes.substr(at, end - at));
            at = end + 1;
        }
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

// An INI file read for a check must exist, unlike a merge target: a missing one fails with the system's text.
std::optional<Failure> LoadExisting(IniDocument& document, const std::string& path) {
    WholeFile file = ReadWholeFile(path);
    if (file.failure) return file.failure;
    document.LoadBytes(std::move(file.bytes));
    return std::nullopt;
}

bool ReadsThroughTIniFile(const Options& options) {
    return FlavourOf(options.tool, options.iniFunction) == Flavour::TIniFile;
}

}  // namespace

std::optional<Failure> RunDryRun(const Options& options, bool& changed) {
    changed = false;
    Clock clock;
    if (std::optional<Failure> failure = RunClock(clock)) return failure;
    RefuseFolderBase(options.outputBase);
    std::string className;
    if (std::optional<Failure> failure = ClassBaseName(options, className)) return failure;
    const Log log = RunLog(options.verbose, clock);
    // Read into memory, also from UTF-8: nothing is written, not even a temporary file.
    const Definition definition = ReadDefinition(options);
    if (definition.failure()) return definition.failure();
    if (std::optional<Failure> failure = ReportFindings(options, definition, className)) return failure;
    std::string diff;
    const std::string name = options.outputBase + ".ini";
    // A rejected size still previews the rows before it, which the merge would write.
    const std::optional<Failure> failure =
        GenerateIniFile(options, definition, log, [&](std::string_view before, std::string_view after) {
            diff = UnifiedDiff(before, after, name, name);
        });
    PrintTo(stdout, diff);
    changed = !diff.empty();
    return failure;
}

std::optional<Failure> RunValidate(const Options& options, int& status) {
    status = 0;
    const Definition definition = ReadDefinition(options);
    if (definition.failure()) return definition.failure();
    IniDocument document;
    if (std::optional<Failure> failure = LoadExisting(document, options.iniFile)) return failure;
    const IniValidation result =
        ValidateIni(definition, document, ClassReading{ReadsThroughTIniFile(options), options.templates});
    if (result.failure) return result.failure;

    std::size_t errors = 0;
    std::string out;
    for (const IniFinding& finding : result.findings) {
        const std::string text = Cp949ToUtf8Lossy(finding.text);
        if (finding.severity == IniFinding::Severity::Error) {
            ++errors;
            out += FailureMessage(Failure{.file = options.iniFile, .line = finding.line, .cause = text});
        } else {
            out += WarningMessage(options.iniFile, finding.line, text);
        }
        out.push_back('\n');
    }
    const std::size_t warnings = result.findings.size() - errors;
    out += options.iniFile + ": " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(warnings) + (warnings == 1 ? " warning\n" : " warnings\n");
    PrintTo(stderr, out);
    status = errors != 0 || (options.strict && warnings != 0) ? 1 : 0;
    return std::nullopt;
}

std::optional<Failure> RunFromIni(const Options& options) {
    IniDocument document;
    if (std::optional<Failure> failure = LoadExisting(document, options.iniFile)) return failure;
    const InferredDefinition inferred = DefinitionFromIni(document, ClassReading{ReadsThroughTIniFile(options), options.templates});
    std::string notes;
    for (const IniFinding& finding : inferred.leftOut)
        notes += WarningMessage(options.iniFile, finding.line, Cp949ToUtf8Lossy(finding.text)) + "\n";
    PrintTo(stderr, notes);
    if (options.output.empty() || options.output == kStandardStream) {
        PrintTo(stdout, inferred.csv);
        return std::nullopt;
    }
    return ReplaceWholeFile(options.output, inferred.csv, WritePolicy::Replace);
}

std::optional<Failure> RunGenerate(const Options& options) {
    Clock clock;
    if (std::optional<Failure> failure = RunClock(clock)) return failure;
    if (!options.outputBase.empty()) RefuseFolderBase(options.outputBase);
    // The reference alone names no class.
    std::string className;
    if (options.cpp || options.ini) {
        if (std::optional<Failure> failure = ClassBaseName(options, className)) return failure;
    }
    const Log log = RunLog(options.verbose, clock);

    // Read once: every pass gets the same bytes, whatever happens to the file meanwhile.
    const Definition definition = ReadDefinition(options);
    if (definition.failure()) return definition.failure();

    if (std::optional<Failure> failure = ReportFindings(
            options, definition, options.cpp || options.ini ? std::optional<std::string_view>(className) : std::nullopt))
        return failure;

    std::vector<std::string> outputs;
    if (options.cpp) {
        if (std::optional<Failure> failure = GenerateClass(options, definition, className, log)) return failure;
        outputs.push_back(options.outputBase + ".h");
        outputs.push_back(options.outputBase + ".cpp");
    }
    if (options.ini) {
        if (std::optional<Failure> failure = GenerateIniFile(options, definition, log)) return failure;
        outputs.push_back(options.outputBase + ".ini");
    }
    if (options.reference == kStandardStream) {
        std::string table;
        if (std::optional<Failure> failure = ReferenceTableText(definition, table)) return failure;
        // Text for a person, as the findings are.
        if (!WriteText(StandardStream::Output, table) || std::fflush(stdout) != 0)
            return Failure{.file = "standard output", .cause = "cannot be written", .kind = FailureKind::Write};
    } else if (!options.reference.empty()) {
        const ReferenceJob job{options.reference, options.ifChanged ? WritePolicy::IfChanged : WritePolicy::Replace};
        if (std::optional<Failure> failure = WriteReference(job, definition)) return failure;
        outputs.push_back(options.reference);
    }
    if (!options.depfile.empty()) {
        return ReplaceWholeFile(options.depfile, DepfileText(outputs, options.definition), WritePolicy::IfChanged);
    }
    return std::nullopt;
}

std::optional<Failure> RunCheck(const Options& options, bool& strictFindings) {
    strictFindings = false;
    const Definition definition = ReadDefinition(options);
    if (definition.failure()) return definition.failure();

    std::vector<std::string> lines;
    std::optional<std::string> className;
    if (options.className) {
        className = GivenClassName(*options.className);
    } else {
        className = SystemTextToCp949(FromDefinitionName(options.definition));
        if (!className) lines.push_back(WarningMessage(options.definition, 0, kTitleNotCp949));
    }
    const auto print = [](const std::string& line) { WriteText(StandardStream::Output, line + "\n"); };
    for (const std::string& line : lines) print(line);
    bool errors = false;
    std::size_t count = lines.size();
    ForEachFindingLine(options, definition, className, false, [&](std::string&& line, bool error) {
        errors = errors || error;
        ++count;
        print(line);
    });
    // An error fails the check even without --strict: the generators refuse the definition.
    strictFindings = errors || (options.strict && count != 0);
    return std::nullopt;
}

}  // namespace colvane::cli
