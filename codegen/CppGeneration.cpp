#include "codegen/CppGeneration.h"

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "platform/ResolvedPath.h"

namespace colvane {

namespace {

// The generated file written out and synced; the target is not touched yet.
bool Prepared(ReplacingFile& file, OutputWriter& out) {
    out.Flush();
    return file.Prepare();
}

}  // namespace

CppResult GenerateCpp(const CppJob& job, const Definition& definition) {
    CppResult result;
    result.lastClassName = job.lastClassName;
    const Log& log = job.log;

    // The opens keep their order, so that the first file that fails is the one reported.
    if (definition.failure()) {
        log.Timed(texts::kCsvOpenFailedFirst);
        result.failure = definition.failure();
        return result;
    }
    // Replaced, the definition would be lost; one file for both, the pair could not agree.
    for (const std::string* target : {&job.headerFile, &job.sourceFile}) {
        const bool input = !definition.path().empty() && NameSameFile(*target, definition.path());
        if (input || (target == &job.sourceFile && NameSameFile(job.sourceFile, job.headerFile))) {
            log.Timed(JoinedLine(job.lastClassName, target == &job.headerFile ? texts::kHeaderOpenFailed : texts::kSourceOpenFailed));
            result.failure = Failure{.file = *target,
                                     .cause = input ? "is the definition this run reads; an output may not replace an input, "
                                                      "so nothing was written"
                                                    : "is the same file as " + QuotedName(job.headerFile) +
                                                          ", so nothing was written",
                                     .kind = FailureKind::Write};
            return result;
        }
    }
    ReplacingFile headerFile;
    if (!headerFile.Open(job.headerFile, job.policy)) {
        log.Timed(JoinedLine(job.lastClassName, texts::kHeaderOpenFailed));
        result.failure = headerFile.failure();
        result.keptTarget = job.sourceFile;
        return result;
    }
    ReplacingFile sourceFile;
    if (!sourceFile.Open(job.sourceFile, job.policy)) {
        log.Timed(JoinedLine(job.lastClassName, texts::kSourceOpenFailed));
        result.failure = sourceFile.failure();
        result.keptTarget = job.headerFile;
        return result;
    }

    result.banner = BannerTextsAt(log.Now());
    bool headerReady = false;
    {
        OutputWriter header(headerFile);
        WriteHeaderPrologue(job, result.banner, header);
        WriteHeaderMembers(job, definition, header);
        headerReady = Prepared(headerFile, header);
    }
    // Until the methods are written, the result lines name the previous class.
    const std::string& headerPrefix = job.lastClassName;
    log.Timed(JoinedLine(headerPrefix, headerReady ? texts::kHeaderWritten : texts::kHeaderNotWritten));

    bool sourceReady = false;
    {
        OutputWriter source(sourceFile);
        WriteSourcePrologue(job, result.banner, source);
        WriteIniMethods(job, definition, source);
        sourceReady = Prepared(sourceFile, source);
    }
    result.lastClassName = job.className;

    const bool replaced = headerReady && sourceReady && CommitPair(headerFile, sourceFile);
    result.failure = headerFile.failed() ? headerFile.failure() : sourceFile.failure();
    if (replaced) {
        result.headerUnchanged = headerFile.unchanged();
        result.sourceUnchanged = sourceFile.unchanged();
        log.Timed(JoinedLine(result.lastClassName, texts::kSourceWritten));
        return result;
    }
    // Neither target changed (but for a failed put-back, which the header's failure tells).
    // A header that failed only at its replace logs that now.
    const bool headerFailed = !headerReady || headerFile.failed();
    const bool sourceFailed = !sourceReady || sourceFile.failed();
    if (headerReady && headerFailed) log.Timed(JoinedLine(headerPrefix, texts::kHeaderNotWritten));
    log.Timed(JoinedLine(result.lastClassName, sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!headerFailed) log.Timed(JoinedLine(headerPrefix, texts::kHeaderKept));
    if (headerFailed != sourceFailed) result.keptTarget = headerFailed ? job.sourceFile : job.headerFile;
    return result;
}

}  // namespace colvane
