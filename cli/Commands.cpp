#include "cli/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Diagnostics.h"
#include "cli/OutputFiles.h"
#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/ReferenceTable.h"
#include "definition/Definition.h"
#include "definition/Flavour.h"
#include "inifile/IniDocument.h"
#include "inifile/IniFileWriter.h"
#include "inifile/IniTexts.h"
#include "platform/Cp949.h"
#include "platform/Finding.h"
#include "platform/LocalTime.h"
#include "platform/Log.h"
#include "platform/PathParts.h"
#include "platform/ResolvedPath.h"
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
Result<Clock> RunClock() {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0') return Clock(SystemLocalTime);
    const std::string text = value;
    long long seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || seconds > (9'000'000'000'000LL - 9) / 10)
            return Failure{.file = {}, .cause = "SOURCE_DATE_EPOCH '" + text + "' is not a count of seconds since 1970"};
        seconds = seconds * 10 + (c - '0');
    }
    const LocalTime time = UtcTimeFromEpoch(seconds);
    return Clock([time] { return time; });
}

std::string FromDefinitionName(const std::string& definition) { return FileTitle(FileNamePart(definition)); }

constexpr char kTitleNotCp949[] =
    "the file name has a character CP949 cannot represent, so it cannot name the class; give --class";

// The class base name in CP949, from --class (which ParseOptions has checked) or the
// definition's file title. A title that cannot name the class is refused before anything is
// read or written.
Result<std::string> ClassBaseName(const Options& options) {
    if (options.className) return options.classNameCp949;
    const std::string title = FromDefinitionName(options.definition);
    std::optional<std::string> name = SystemTextToCp949(title);
    if (!name) return Failure{.file = options.definition, .cause = kTitleNotCp949};
    if (name->empty()) return Failure{.file = options.definition, .cause = "gives no file title to name the class; give --class"};
    if (!IsCppIdentifier(*name)) {
        return Failure{.file = options.definition,
                       .cause = "the file title " + InQuotes(title) + " is no C++ identifier to name the class; give --class"};
    }
    return std::move(*name);
}

// The definition read once, from its file or, for "-", from standard input; `visitor` (the
// check, when given) sees the rows in the same pass.
Result<Definition> ReadDefinition(const Options& options, DefinitionVisitor* visitor = nullptr) {
    const InputEncoding encoding = options.utf8Input ? InputEncoding::Utf8 : InputEncoding::Cp949;
    if (options.definition != kStandardStream) return Definition::Read(options.definition, encoding, visitor);
    return Definition::FromInput(ReadStandardInput(options.definition), options.definition, encoding, visitor);
}

// The check --check runs, given to the definition's read: each finding as "FILE:LINE: warning:
// TEXT" (or in the --diagnostics-format asked for), in UTF-8, handed to `take` as it is found;
// `error` tells whether it is what a generator refuses, shown as an error; under `strict` (a
// --strict run that writes) every finding is shown so.
DefinitionCheck FindingLines(const Options& options, std::optional<std::string_view> className, bool strict,
                             std::function<void(std::string&& line, bool error)> take) {
    const ClassChoice choice{options.flavour, options.templates};
    return DefinitionCheck(FindingsScope(className, options.utf8Input, choice),
                           [&options, strict, take = std::move(take)](Finding&& finding) {
                               const bool error = finding.severity == Finding::Severity::Error;
                               take(FindingLine(options.diagnostics,
                                                error ? FindingKind::DefinitionRefused : FindingKind::Definition,
                                                error || strict ? Finding::Severity::Error : finding.severity,
                                                options.definition, finding.line, Cp949ToUtf8Lossy(finding.text)),
                                    error);
                           });
}

// A verbose run shows the log lines on stderr, in UTF-8.
Log RunLog(bool verbose, Clock clock) {
    if (!verbose) return Log({}, std::move(clock));
    return Log([](std::string_view line, bool) { PrintLine(Cp949ToUtf8Lossy(line)); }, std::move(clock));
}

// The log lines of the run's end, as the window's first run logs them.
void LogCppFiles(const Log& log, const CppFiles& files, std::string_view className) {
    switch (files.stop) {
        case CppStop::HeaderNotOpened: log.Timed(texts::kHeaderOpenFailed); return;
        case CppStop::SourceNotOpened: log.Timed(texts::kSourceOpenFailed); return;
        case CppStop::Generated: break;
    }
    if (files.replaced) {
        log.Timed(JoinedLine(className, texts::kSourceWritten));
        return;
    }
    if (files.headerReady && files.headerFailed) log.Timed(texts::kHeaderNotWritten);
    log.Timed(JoinedLine(className, files.sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!files.headerFailed) log.Timed(texts::kHeaderKept);
}

Result<void> GenerateClass(const Options& options, const Definition& definition, const std::string& className,
                           const Log& log) {
    log.Timed(texts::kCppGenStart);
    CppJob job;
    job.flavour = options.flavour;
    job.templates = options.templates;
    job.className = className;
    job.headerFile = options.outputBase + ".h";
    job.sourceFile = options.outputBase + ".cpp";
    job.policy = options.ifChanged ? WritePolicy::IfChanged : WritePolicy::Replace;
    job.log = log;
    // The result lines of a first Cpp Gen in the window: no earlier class to name.
    job.headerPrepared = [&log](bool ready) { log.Timed(ready ? texts::kHeaderWritten : texts::kHeaderNotWritten); };
    job.ended = [&log, &className](const CppFiles& files) { LogCppFiles(log, files, className); };
    Result<CppResult> result = GenerateCpp(job, definition);
    if (!result) {
        Failure failure = std::move(result).failure();
        // The target the failure does not name was left as it was; only one that exists is worth naming.
        const std::string& other = failure.file == job.headerFile ? job.sourceFile : job.headerFile;
        if (KindOfPath(other) == PathKind::File) failure.cause += "; " + QuotedName(other) + " was left as it was";
        return failure;
    }
    if (options.verbose && result->headerUnchanged) PrintLine(QuotedName(job.headerFile) + " is unchanged");
    if (options.verbose && result->sourceUnchanged) PrintLine(QuotedName(job.sourceFile) + " is unchanged");
    return {};
}

// `preview`, when set, takes the file before and after the merge instead of a save.
Result<void> GenerateIniFile(const Options& options, const Definition& definition, const Log& log,
                             const IniWriterOptions::Preview& preview = {}) {
    log.Timed(texts::kIniGenStart);
    IniJob job;
    job.iniFile = options.outputBase + ".ini";
    job.companions = options.noCompanions ? Companions::Left : Companions::Written;
    job.options.preview = preview;
    job.options.newFileEncoding = options.iniEncoding;
    // Verbose runs show the untimed log line already.
    if (!options.verbose) {
        job.options.notice = [&job](std::string_view note) { PrintLine(QuotedName(job.iniFile) + ": " + std::string(note)); };
    }
    job.log = log;
    Result<void> written = WriteIniFile(job, definition);
    if (written) {
        log.Timed(texts::kIniWritten);
        return written;
    }
    Failure failure = std::move(written).failure();
    if (failure.kept) failure.cause += "; the entries of the rows before it are in " + QuotedName(job.iniFile);
    return failure;
}

// What --check would say, on every run that writes, printed as the definition is read; under
// --strict it stops the run before any output.
class FindingsReport {
public:
    FindingsReport(const Options& options, std::optional<std::string_view> className)
        : options_(options), check_(FindingLines(options, className, options.strict, [this](std::string&& line, bool) {
              ++count_;
              piece_ += line;
              piece_.push_back('\n');
              if (piece_.size() >= kPiece) {
                  WriteErrorLines(piece_);
                  piece_.clear();
              }
          })) {}

    DefinitionVisitor* check() { return &check_; }

    // After the read: the last piece written, and under --strict the failure any finding makes.
    Result<void> Finish() {
        if (!piece_.empty()) WriteErrorLines(piece_);
        piece_.clear();
        if (options_.strict && count_ != 0) {
            return Failure{.file = options_.definition,
                           .cause = std::to_string(count_) + " finding" + (count_ == 1 ? "" : "s") +
                                    " under --strict; nothing was written"};
        }
        return {};
    }

private:
    // Written in pieces of about 64 KiB: a definition can draw a finding every few rows.
    static constexpr std::size_t kPiece = 64 * 1024;
    const Options& options_;
    DefinitionCheck check_;
    std::string piece_;
    std::size_t count_ = 0;
};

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
Result<void> LoadExisting(IniDocument& document, const std::string& path) {
    Result<std::string> file = ReadWholeFile(path);
    if (!file) return std::move(file).failure();
    document.LoadBytes(std::move(*file));
    return {};
}

// An output that is an input, or another output of the same run, by identity whatever the
// names (links, hard links, "./"): replaced, it would take the input's place, or one output
// the other's. An output behind a link the rule refuses is refused here too, before any write.
Result<void> RefuseOutputsOfInputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
    for (const std::string& output : outputs) {
        if (Result<std::string> resolved = ResolvePath(output); !resolved) return resolved.failure();
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const std::string& input : inputs) {
            if (NameSameFile(outputs[i], input)) {
                return Failure{.file = outputs[i],
                               .cause = "is " + QuotedName(input) + ", which this run reads; an output may not replace an input, "
                                        "so nothing was written",
                               .kind = FailureKind::Write};
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (NameSameFile(outputs[i], outputs[j])) {
                return Failure{.file = outputs[i],
                               .cause = "is the same file as " + QuotedName(outputs[j]) + ", which this run also writes, "
                                        "so nothing was written",
                               .kind = FailureKind::Write};
            }
        }
    }
    return {};
}

ClassReading ReadingOf(const Options& options) {
    return ClassReading{options.flavour == Flavour::TIniFile, options.templates};
}

}  // namespace

Result<Outcome> RunDryRun(const Options& options) {
    const Result<Clock> clock = RunClock();
    if (!clock) return clock.failure();
    const Result<std::string> className = ClassBaseName(options);
    if (!className) return className.failure();
    const Log log = RunLog(options.verbose, *clock);
    // Read into memory, also from UTF-8: nothing is written, not even a temporary file. The
    // check reads the rows in the same pass.
    FindingsReport report(options, *className);
    const Result<Definition> read = ReadDefinition(options, report.check());
    if (!read) return read.failure();
    const Definition& definition = *read;
    if (Result<void> reported = report.Finish(); !reported) return reported.failure();
    std::string diff;
    const std::string name = options.outputBase + ".ini";
    // A rejected size still previews the rows before it, which the merge would write.
    Result<void> merged = GenerateIniFile(
        options, definition, log, [&](std::string_view before, std::string_view after, IniEncoding encoding) {
            diff = UnifiedDiff(before, after, name, name);
            // Raw UTF-16 is unreadable on a terminal: the text in UTF-8, and a line saying so,
            // which patch passes over as it does any text before the diff.
            if (encoding == IniEncoding::Utf16Le && !diff.empty())
                diff.insert(0, name + " is UTF-16: this diff is of its text in UTF-8, as iconv -f UTF-16 -t UTF-8 gives it\n");
        });
    PrintTo(stdout, diff);
    if (!merged) return std::move(merged).failure();
    return diff.empty() ? Outcome::Clean : Outcome::Found;
}

Result<Outcome> RunValidate(const Options& options) {
    const Result<Definition> definition = ReadDefinition(options);
    if (!definition) return definition.failure();
    // The findings go out in pieces as they are found; the file is never held whole.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string out;
    std::size_t errors = 0, warnings = 0;
    const Companions companions = options.noCompanions ? Companions::Left : Companions::Written;
    const Result<void> validated = ValidateIniFile(*definition, options.iniFile, ReadingOf(options), companions, [&](Finding&& finding) {
        const bool error = finding.severity == Finding::Severity::Error;
        ++(error ? errors : warnings);
        out += FindingLine(options.diagnostics, error ? FindingKind::IniValue : FindingKind::IniLine, finding.severity,
                           options.iniFile, finding.line, Cp949ToUtf8Lossy(finding.text));
        out.push_back('\n');
        if (out.size() >= kPiece) {
            WriteErrorLines(out);
            out.clear();
        }
    });
    if (!validated) {
        if (!out.empty()) WriteErrorLines(out);
        return validated.failure();
    }
    out += QuotedName(options.iniFile) + ": " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(warnings) + (warnings == 1 ? " warning\n" : " warnings\n");
    WriteErrorLines(out);
    return errors != 0 || (options.strict && warnings != 0) ? Outcome::Found : Outcome::Clean;
}

Result<Outcome> RunFromIni(const Options& options) {
    if (!options.output.empty() && options.output != kStandardStream) {
        if (Result<void> refused = RefuseOutputsOfInputs({options.iniFile}, {options.output}); !refused) return refused.failure();
    }
    IniDocument document;
    if (Result<void> loaded = LoadExisting(document, options.iniFile); !loaded) return loaded.failure();
    const InferredDefinition inferred = DefinitionFromIni(document, ReadingOf(options));
    std::string notes;
    for (const Finding& finding : inferred.leftOut)
        notes += FindingLine(options.diagnostics, FindingKind::IniLeftOut, finding.severity, options.iniFile, finding.line,
                             Cp949ToUtf8Lossy(finding.text)) +
                 "\n";
    PrintTo(stderr, notes);
    if (options.output.empty() || options.output == kStandardStream) {
        PrintTo(stdout, inferred.csv);
        return Outcome::Clean;
    }
    if (Result<void> written = ReplaceWholeFile(options.output, inferred.csv, WritePolicy::Replace); !written)
        return written.failure();
    return Outcome::Clean;
}

Result<Outcome> RunGenerate(const Options& options) {
    const Result<Clock> clock = RunClock();
    if (!clock) return clock.failure();
    // Every file the run writes, known before anything is read: none may be an input or
    // another output, and the depfile must be able to name them all.
    std::vector<std::string> outputs;
    if (options.cpp) {
        outputs.push_back(options.outputBase + ".h");
        outputs.push_back(options.outputBase + ".cpp");
    }
    if (options.ini) outputs.push_back(options.outputBase + ".ini");
    if (!options.reference.empty() && options.reference != kStandardStream) outputs.push_back(options.reference);
    std::vector<std::string> files = outputs;
    if (!options.depfile.empty()) files.push_back(options.depfile);
    std::vector<std::string> inputs;
    if (options.definition != kStandardStream) inputs.push_back(options.definition);
    if (Result<void> refused = RefuseOutputsOfInputs(inputs, files); !refused) return refused.failure();
    Result<std::string> depfile = std::string();
    if (!options.depfile.empty()) {
        depfile = DepfileText(outputs, options.definition);
        if (!depfile) return depfile.failure();
    }
    // The reference alone names no class.
    std::string className;
    if (options.cpp || options.ini) {
        Result<std::string> named = ClassBaseName(options);
        if (!named) return named.failure();
        className = std::move(*named);
    }
    const Log log = RunLog(options.verbose, *clock);

    // Read once: every pass gets the same bytes, whatever happens to the file meanwhile. The
    // check reads the rows in the same pass.
    FindingsReport report(options, options.cpp || options.ini ? std::optional<std::string_view>(className) : std::nullopt);
    const Result<Definition> read = ReadDefinition(options, report.check());
    if (!read) return read.failure();
    const Definition& definition = *read;
    if (Result<void> reported = report.Finish(); !reported) return reported.failure();

    if (options.cpp) {
        if (Result<void> generated = GenerateClass(options, definition, className, log); !generated)
            return generated.failure();
    }
    if (options.ini) {
        if (Result<void> generated = GenerateIniFile(options, definition, log); !generated) return generated.failure();
    }
    if (options.reference == kStandardStream) {
        const Result<std::string> table = ReferenceTableText(definition);
        if (!table) return table.failure();
        // Text for a person, as the findings are.
        if (!WriteText(StandardStream::Output, *table) || std::fflush(stdout) != 0)
            return Failure{.file = "standard output", .cause = "cannot be written", .kind = FailureKind::Write};
    } else if (!options.reference.empty()) {
        const ReferenceJob job{options.reference, options.ifChanged ? WritePolicy::IfChanged : WritePolicy::Replace};
        if (Result<void> written = WriteReference(job, definition); !written) return written.failure();
    }
    if (!options.depfile.empty()) {
        if (Result<void> written = ReplaceWholeFile(options.depfile, *depfile, WritePolicy::IfChanged); !written)
            return written.failure();
    }
    return Outcome::Clean;
}

Result<Outcome> RunCheck(const Options& options) {
    std::vector<std::string> lines;
    std::optional<std::string> className;
    if (options.className) {
        className = options.classNameCp949;
    } else {
        className = SystemTextToCp949(FromDefinitionName(options.definition));
        if (!className)
            lines.push_back(FindingLine(options.diagnostics, FindingKind::Definition, Finding::Severity::Warning,
                                        options.definition, 0, kTitleNotCp949));
    }
    const auto print = [](const std::string& line) { WriteText(StandardStream::Output, line + "\n"); };
    // The lines before the findings, once the definition has been read.
    bool started = false;
    const auto start = [&] {
        if (started) return;
        started = true;
        for (const std::string& line : lines) print(line);
    };
    bool errors = false;
    std::size_t count = lines.size();
    DefinitionCheck check = FindingLines(options, className, false, [&](std::string&& line, bool error) {
        start();
        errors = errors || error;
        ++count;
        print(line);
    });
    const Result<Definition> definition = ReadDefinition(options, &check);
    if (!definition) return definition.failure();
    start();
    // An error fails the check even without --strict: the generators refuse the definition.
    return errors || (options.strict && count != 0) ? Outcome::Found : Outcome::Clean;
}

Result<Outcome> RunCommand(const Options& options) {
    switch (options.mode) {
        case Options::Mode::Help:
            std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
            return Outcome::Clean;
        case Options::Mode::Version:
            std::puts("colvane-gen " COLVANE_VERSION);
            return Outcome::Clean;
        case Options::Mode::Check: return RunCheck(options);
        case Options::Mode::Validate: return RunValidate(options);
        case Options::Mode::FromIni: return RunFromIni(options);
        case Options::Mode::Generate: return options.dryRun ? RunDryRun(options) : RunGenerate(options);
    }
    return Outcome::Clean;
}

int ExitStatus(const Result<Options>& options, const Result<Outcome>& run) {
    if (!options) return 2;
    if (run) return *run == Outcome::Found ? 1 : 0;
    const Options::Mode mode = options->mode;
    const bool oneIsAResult =
        mode == Options::Mode::Validate || mode == Options::Mode::FromIni || (mode == Options::Mode::Generate && options->dryRun);
    return oneIsAResult ? 2 : 1;
}

}  // namespace colvane::cli
