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
    if (Result<void> flushed = out.Flush(); !flushed) return flushed;
    return file.Prepare();
}

}  // namespace

const std::string& LastClassNameAfter(const CppJob& job, const Result<CppResult>& result) {
    return result || result.failure().kind != FailureKind::Open ? job.className : job.lastClassName;
}

Result<CppResult> GenerateCpp(const CppJob& job, const Definition& definition) {
    CppResult result;
    const Log& log = job.log;

    // The opens keep their order, so that the first file that fails is the one reported.
    ReplacingFile headerFile;
    if (Result<void> opened = headerFile.Open(job.headerFile, job.policy); !opened) {
        log.Timed(JoinedLine(job.lastClassName, texts::kHeaderOpenFailed));
        return std::move(opened).failure();
    }
    ReplacingFile sourceFile;
    if (Result<void> opened = sourceFile.Open(job.sourceFile, job.policy); !opened) {
        log.Timed(JoinedLine(job.lastClassName, texts::kSourceOpenFailed));
        return std::move(opened).failure();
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
    const std::string& sourcePrefix = job.className;

    Result<void> replaced = !headerReady ? headerReady : !sourceReady ? sourceReady : CommitPair(headerFile, sourceFile);
    if (replaced) {
        result.headerUnchanged = headerFile.unchanged();
        result.sourceUnchanged = sourceFile.unchanged();
        log.Timed(JoinedLine(sourcePrefix, texts::kSourceWritten));
        return result;
    }
    // Neither target changed (but for a failed put-back, which the header's failure tells).
    // A header that failed only at its replace logs that now.
    const bool headerFailed = !headerReady || headerFile.failed();
    const bool sourceFailed = !sourceReady || sourceFile.failed();
    if (headerReady && headerFailed) log.Timed(JoinedLine(headerPrefix, texts::kHeaderNotWritten));
    log.Timed(JoinedLine(sourcePrefix, sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!headerFailed) log.Timed(JoinedLine(headerPrefix, texts::kHeaderKept));
    return std::move(replaced).failure();
}

}  // namespace colvane
