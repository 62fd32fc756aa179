#include "codegen/CppGeneration.h"

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"

namespace colvane {

namespace {

// The generated file written out and synced; the target is not touched yet.
Result<void> Prepared(ReplacingFile& file, OutputWriter& out) {
    out.Flush();
    return file.Prepare();
}

}  // namespace

CppResult GenerateCpp(const CppJob& job, const Definition& definition) {
    CppResult result;
    result.lastClassName = job.lastClassName;
    const Log& log = job.log;

    // The opens keep their order, so that the first file that fails is the one reported.
    ReplacingFile headerFile;
    if (Result<void> opened = headerFile.Open(job.headerFile, job.policy); !opened) {
        log.Timed(JoinedLine(job.lastClassName, texts::kHeaderOpenFailed));
        result.failure = std::move(opened).failure();
        result.keptTarget = job.sourceFile;
        return result;
    }
    ReplacingFile sourceFile;
    if (Result<void> opened = sourceFile.Open(job.sourceFile, job.policy); !opened) {
        log.Timed(JoinedLine(job.lastClassName, texts::kSourceOpenFailed));
        result.failure = std::move(opened).failure();
        result.keptTarget = job.headerFile;
        return result;
    }

    result.banner = BannerTextsAt(log.Now());
    Result<void> headerReady;
    {
        OutputWriter header(headerFile);
        WriteHeaderPrologue(job, result.banner, header);
        WriteHeaderMembers(job, definition, header);
        headerReady = Prepared(headerFile, header);
    }
    // Until the methods are written, the result lines name the previous class.
    const std::string& headerPrefix = job.lastClassName;
    log.Timed(JoinedLine(headerPrefix, headerReady ? texts::kHeaderWritten : texts::kHeaderNotWritten));

    Result<void> sourceReady;
    {
        OutputWriter source(sourceFile);
        WriteSourcePrologue(job, result.banner, source);
        WriteIniMethods(job, definition, source);
        sourceReady = Prepared(sourceFile, source);
    }
    result.lastClassName = job.className;

    const Result<void> replaced = !headerReady ? headerReady : !sourceReady ? sourceReady : CommitPair(headerFile, sourceFile);
    if (!replaced) result.failure = replaced.failure();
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
