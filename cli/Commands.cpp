#include "cli/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/ConsoleState.h"
#include "cli/DefinitionInput.h"
#include "cli/OutputFiles.h"
#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/ReferenceTable.h"
#include "definition/DefinitionCheck.h"
#include "definition/DefinitionStream.h"
#include "definition/IntegerConversion.h"
#include "definition/Utf8Definition.h"
#include "inifile/IniFileWriter.h"
#include "inifile/IniGeneration.h"
#include "inifile/IniTexts.h"
#include "platform/Cp949.h"
#include "platform/LocalTime.h"
#include "platform/PathParts.h"
#include "platform/SystemNames.h"

namespace colvane::cli {

namespace {

// The reproducible-builds convention: a decimal count of seconds; unset or empty means the local date.
void UseSourceDateEpoch(WorkingState& form) {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0') return;
    const std::string text = value;
    long long seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || seconds > (9'000'000'000'000LL - 9) / 10)
            throw RunError("SOURCE_DATE_EPOCH '" + text + "' is not a count of seconds since 1970");
        seconds = seconds * 10 + (c - '0');
    }
    const LocalTime time = UtcTimeFromEpoch(seconds);
    form.SetClock([time] { return time; });
}

std::string FromDefinitionName(const std::string& definition) { return FileTitle(FileNamePart(definition)); }

constexpr char kTitleNotCp949[] =
    ": the file name has a character CP949 cannot represent, so it cannot name the class; give --class";

// --class in CP949; a usage error when CP949 cannot hold it.
std::string GivenClassName(const std::string& given) {
    std::optional<std::string> name = SystemTextToCp949(given);
    if (!name) throw UsageError("--class '" + given + "' has a character CP949 cannot represent");
    return std::move(*name);
}

// The class base name in CP949, from --class or the definition's file name.
std::string ClassBaseName(const Options& options) {
    if (options.className) return GivenClassName(*options.className);
    std::optional<std::string> name = SystemTextToCp949(FromDefinitionName(options.definition));
    if (!name) throw RunError(options.definition + kTitleNotCp949);
    return std::move(*name);
}

void OpenDefinition(DefinitionStream& definition, const std::string& path) {
    if (!definition.Open(path)) throw RunError(definition.failure()->file + ": " + definition.failure()->reason);
}

// A conversion error names the line, so that the user need not hunt for the cell.
// `shown` is the definition's name for the user; `keptIn`, when given, is the INI file that
// holds the entries of the rows before the error.
[[noreturn]] void RethrowConversion(const ConversionError& error, const std::string& shown, const std::string& keptIn) {
    std::string message = shown;
    if (error.line() != 0) message += ":" + std::to_string(error.line());
    message += ": " + Cp949ToUtf8Lossy(error.what());
    if (!keptIn.empty()) message += "; the entries of the rows before it are in " + keptIn;
    throw RunError(message);
}

void GenerateCpp(ConsoleState& form, const Options& options) {
    form.AddLogLine(texts::kCppGenStart);
    const CppGenerationOutcome outcome =
        RunCppGeneration(form, options.ifChanged ? WritePolicy::IfChanged : WritePolicy::Replace);
    const auto kept = [&](const std::string& other) { return "; " + other + " was left as it was"; };
    if (!outcome.failures.empty()) {
        const FileFailure& failure = outcome.failures.front();
        std::string message = failure.file + ": " + failure.reason;
        if (outcome.failures.size() == 1 && failure.file == form.sHeaderFileName) message += kept(form.sSourceFileName);
        if (outcome.failures.size() == 1 && failure.file == form.sSourceFileName) message += kept(form.sHeaderFileName);
        throw RunError(message);
    }
    if (!outcome.headerGenerated)
        throw RunError(form.sHeaderFileName + ": the header was not generated" + kept(form.sSourceFileName));
    if (!outcome.sourceGenerated)
        throw RunError(form.sSourceFileName + ": the source was not generated" + kept(form.sHeaderFileName));
    if (outcome.headerUnchanged) form.Note(form.sHeaderFileName + " is unchanged");
    if (outcome.sourceUnchanged) form.Note(form.sSourceFileName + " is unchanged");
}

void GenerateIni(ConsoleState& form, const std::string& shown) {
    form.AddLogLine(texts::kIniGenStart);
    try {
        IniWriterOptions options;
        options.bytePause = std::chrono::milliseconds(0);
        // Verbose runs show the untimed log line already.
        options.notice = [&form](std::string_view note) { form.Notice(form.sIniFileName + ": " + std::string(note)); };
        const IniGenerationOutcome outcome = RunIniGeneration(form, options);
        if (outcome.openFailure) throw RunError(outcome.openFailure->file + ": " + outcome.openFailure->reason);
        if (!outcome.written) throw RunError(form.sIniFileName + ": the INI file was not written");
    } catch (const IniConversionError& error) {
        RethrowConversion(error, shown, error.rowsKept() ? form.sIniFileName : std::string());
    } catch (const IniKeyError& error) {
        throw RunError(shown + ":" + std::to_string(error.line()) + ": " + Cp949ToUtf8Lossy(error.reason()));
    } catch (const IniMemoryError& error) {
        throw RunError(error.MessageFor(shown));
    } catch (const IniWriteError& error) {
        throw RunError(error.fileName() + ": cannot be written: " + error.cause());
    }
}

void WriteReference(const Options& options, const std::string& path) {
    DefinitionStream definition;
    OpenDefinition(definition, path);
    std::string table;
    try {
        table = ReferenceTableText(definition);
    } catch (const ConversionError& error) {
        RethrowConversion(error, options.definition, "");
    }
    WriteWholeFile(options.reference, table, options.ifChanged);
}

}  // namespace

void RunGenerate(const Options& options) {
    ConsoleState form(options.verbose);
    UseSourceDateEpoch(form);
    const std::string className = ClassBaseName(options);
    form.nToolSelect = options.tool;
    form.nIniFunction = options.iniFunction;
    form.templateSet = options.templates;
    form.sFileTitle = className;
    form.sClassName = className;
    const DefinitionInput input(options);
    form.sCsvFileName = input.path();
    form.sHeaderFileName = options.outputBase + ".h";
    form.sSourceFileName = options.outputBase + ".cpp";
    form.sIniFileName = options.outputBase + ".ini";

    std::vector<std::string> outputs;
    if (options.cpp) {
        GenerateCpp(form, options);
        outputs.push_back(form.sHeaderFileName);
        outputs.push_back(form.sSourceFileName);
    }
    if (options.ini) {
        GenerateIni(form, options.definition);
        outputs.push_back(form.sIniFileName);
    }
    if (!options.reference.empty()) {
        WriteReference(options, input.path());
        outputs.push_back(options.reference);
    }
    if (!options.depfile.empty()) WriteWholeFile(options.depfile, DepfileText(outputs, options.definition), true);
}

int RunCheck(const Options& options) {
    std::string bytes = DefinitionBytes(options);

    std::vector<std::string> lines;
    bool errors = false;
    std::optional<std::string> className;
    if (options.className) {
        className = GivenClassName(*options.className);
    } else {
        className = SystemTextToCp949(FromDefinitionName(options.definition));
        if (!className) lines.push_back(options.definition + ": warning" + kTitleNotCp949);
    }

    // A definition read as UTF-8 is CP949 by now; otherwise UTF-8 text is a finding of its own.
    std::vector<CheckFinding> findings = options.utf8Input ? std::vector<CheckFinding>() : CheckTextEncoding(bytes);
    for (CheckFinding& finding : CheckDefinition(std::move(bytes), className)) findings.push_back(std::move(finding));
    std::stable_sort(findings.begin(), findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    for (const CheckFinding& finding : findings) {
        std::string line = options.definition;
        if (finding.line != 0) line += ":" + std::to_string(finding.line);
        line += (finding.error ? ": error: " : ": warning: ") + Cp949ToUtf8Lossy(finding.text);
        errors = errors || finding.error;
        lines.push_back(std::move(line));
    }
    for (const std::string& line : lines) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return errors || (options.strict && !lines.empty()) ? 1 : 0;
}

}  // namespace colvane::cli
