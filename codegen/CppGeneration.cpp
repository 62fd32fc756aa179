#include "codegen/CppGeneration.h"

#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "definition/DefinitionStream.h"
#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

std::string Line(const std::string& prefix, std::string_view text) {
    std::string line = prefix;
    line.append(text);
    return line;
}

// The target is replaced only when the generators finished and every byte reached the disk;
// otherwise the temporary file goes and the old target stays as it was.
bool Finish(ReplacingFile& file, OutputWriter& out, bool generated, std::vector<FileFailure>& failures) {
    if (!generated) {
        file.Abandon();
        return false;
    }
    out.Flush();
    if (file.Commit()) return true;
    failures.push_back({file.target(), file.error()});
    return false;
}

}  // namespace

CppGenerationOutcome RunCppGeneration(WorkingState& form) {
    CppGenerationOutcome outcome;

    // The opens keep their order, so that the first file that fails is the one reported.
    DefinitionStream definition;
    if (!definition.Open(form.sCsvFileName)) {
        form.AddLogLine(texts::kCsvOpenFailedFirst);
        outcome.failures.push_back({form.sCsvFileName, definition.error()});
        return outcome;
    }
    ReplacingFile headerFile;
    if (!headerFile.Open(form.sHeaderFileName)) {
        form.AddLogLine(Line(form.sLastClassName, texts::kHeaderOpenFailed));
        outcome.failures.push_back({form.sHeaderFileName, headerFile.error()});
        return outcome;
    }
    ReplacingFile sourceFile;
    if (!sourceFile.Open(form.sSourceFileName)) {
        form.AddLogLine(Line(form.sLastClassName, texts::kSourceOpenFailed));
        outcome.failures.push_back({form.sSourceFileName, sourceFile.error()});
        return outcome;
    }
    definition.Close();
    if (!definition.Open(form.sCsvFileName)) {
        form.AddLogLine(texts::kCsvOpenFailedAgain);
        outcome.failures.push_back({form.sCsvFileName, definition.error()});
        return outcome;
    }
    outcome.opened = true;

    {
        OutputWriter header(headerFile);
        const bool generated = WriteHeaderPrologue(form, form.sClassName, header) &&
                               WriteHeaderMembers(form, form.sClassName, definition, header);
        outcome.headerWritten = Finish(headerFile, header, generated, outcome.failures);
    }
    // Composed now: before the source is generated, sLastClassName still names the previous class.
    form.AddLogLine(Line(form.sLastClassName, outcome.headerWritten ? texts::kHeaderWritten : texts::kHeaderNotWritten));

    {
        OutputWriter source(sourceFile);
        const bool generated = WriteSourcePrologue(form, form.sClassName, source) &&
                               WriteIniMethods(form, form.sClassName, definition, source);
        outcome.sourceWritten = Finish(sourceFile, source, generated, outcome.failures);
    }
    form.AddLogLine(Line(form.sLastClassName, outcome.sourceWritten ? texts::kSourceWritten : texts::kSourceNotWritten));

    definition.Close();
    return outcome;
}

}  // namespace colvane
