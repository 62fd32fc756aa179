#include "codegen/CppGeneration.h"

#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "definition/DefinitionStream.h"

namespace colvane {

namespace {

// The generated file written out and synced; the target is not touched yet.
bool Prepared(ReplacingFile& file, OutputWriter& out, bool generated) {
    out.Flush();
    return generated && file.Prepare();
}

void NoteFailure(const ReplacingFile& file, std::vector<FileFailure>& failures) {
    if (file.failure()) failures.push_back(*file.failure());
}

}  // namespace

CppGenerationOutcome RunCppGeneration(WorkingState& form, WritePolicy policy) {
    CppGenerationOutcome outcome;

    // The opens keep their order, so that the first file that fails is the one reported.
    DefinitionStream definition;
    if (!definition.Open(form.sCsvFileName)) {
        form.AddLogLine(texts::kCsvOpenFailedFirst);
        outcome.failures.push_back(*definition.failure());
        return outcome;
    }
    ReplacingFile headerFile;
    if (!headerFile.Open(form.sHeaderFileName, policy)) {
        form.AddLogLine(JoinedLine(form.sLastClassName, texts::kHeaderOpenFailed));
        NoteFailure(headerFile, outcome.failures);
        return outcome;
    }
    ReplacingFile sourceFile;
    if (!sourceFile.Open(form.sSourceFileName, policy)) {
        form.AddLogLine(JoinedLine(form.sLastClassName, texts::kSourceOpenFailed));
        NoteFailure(sourceFile, outcome.failures);
        return outcome;
    }
    definition.Close();
    if (!definition.Open(form.sCsvFileName)) {
        form.AddLogLine(texts::kCsvOpenFailedAgain);
        outcome.failures.push_back(*definition.failure());
        return outcome;
    }
    outcome.opened = true;

    bool headerReady = false;
    {
        OutputWriter header(headerFile);
        outcome.headerGenerated = WriteHeaderPrologue(form, form.sClassName, header) &&
                                  WriteHeaderMembers(form, form.sClassName, definition, header);
        headerReady = Prepared(headerFile, header, outcome.headerGenerated);
    }
    // Composed now: before the source is generated, sLastClassName still names the previous class.
    const std::string headerPrefix = form.sLastClassName;
    form.AddLogLine(JoinedLine(headerPrefix, headerReady ? texts::kHeaderWritten : texts::kHeaderNotWritten));

    bool sourceReady = false;
    {
        OutputWriter source(sourceFile);
        outcome.sourceGenerated = WriteSourcePrologue(form, form.sClassName, source) &&
                                  WriteIniMethods(form, form.sClassName, definition, source);
        sourceReady = Prepared(sourceFile, source, outcome.sourceGenerated);
    }
    definition.Close();

    const bool replaced = headerReady && sourceReady && CommitPair(headerFile, sourceFile);
    NoteFailure(headerFile, outcome.failures);
    NoteFailure(sourceFile, outcome.failures);
    if (replaced) {
        outcome.headerWritten = outcome.sourceWritten = true;
        outcome.headerUnchanged = headerFile.unchanged();
        outcome.sourceUnchanged = sourceFile.unchanged();
        form.AddLogLine(JoinedLine(form.sLastClassName, texts::kSourceWritten));
        return outcome;
    }
    // Neither target changed (but for a failed put-back, which the header's failure tells).
    // A header that failed only at its replace logs that now.
    const bool headerFailed = !headerReady || headerFile.failed();
    const bool sourceFailed = !sourceReady || sourceFile.failed();
    if (headerReady && headerFailed) form.AddLogLine(JoinedLine(headerPrefix, texts::kHeaderNotWritten));
    form.AddLogLine(JoinedLine(form.sLastClassName, sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!headerFailed) form.AddLogLine(JoinedLine(headerPrefix, texts::kHeaderKept));
    return outcome;
}

}  // namespace colvane
