#include "codegen/CppGeneration.h"

#include "codegen/Banner.h"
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

Result<CppResult> GenerateCpp(const CppJob& job, const Definition& definition) {
    CppFiles files;
    const auto ended = [&] {
        if (job.ended) job.ended(files);
    };
    // The opens keep their order, so that the first file that fails is the one reported.
    ReplacingFile headerFile;
    if (Result<void> opened = headerFile.Open(job.headerFile, job.policy); !opened) {
        files.stop = CppStop::HeaderNotOpened;
        ended();
        return std::move(opened).failure();
    }
    ReplacingFile sourceFile;
    if (Result<void> opened = sourceFile.Open(job.sourceFile, job.policy); !opened) {
        files.stop = CppStop::SourceNotOpened;
        ended();
        return std::move(opened).failure();
    }

    CppResult result;
    result.banner = BannerTextsAt(job.log.Now());
    Result<void> headerReady;
    {
        OutputWriter header(headerFile);
        WriteHeaderPrologue(job, result.banner, header);
        WriteHeaderMembers(job, definition, header);
        headerReady = Prepared(headerFile, header);
    }
    files.headerReady = headerReady.ok();
    if (job.headerPrepared) job.headerPrepared(files.headerReady);
    Result<void> sourceReady;
    {
        OutputWriter source(sourceFile);
        WriteSourcePrologue(job, result.banner, source);
        WriteIniMethods(job, definition, source);
        sourceReady = Prepared(sourceFile, source);
    }
    files.sourceReady = sourceReady.ok();
    files.stop = CppStop::Generated;

    Result<void> replaced = !headerReady ? headerReady : !sourceReady ? sourceReady : CommitPair(headerFile, sourceFile);
    if (replaced) {
        files.replaced = true;
        result.headerUnchanged = headerFile.unchanged();
        result.sourceUnchanged = sourceFile.unchanged();
        ended();
        return result;
    }
    // Neither target changed (but for a failed put-back, which the header's failure tells).
    files.headerFailed = !files.headerReady || headerFile.failed();
    files.sourceFailed = !files.sourceReady || sourceFile.failed();
    ended();
    return std::move(replaced).failure();
}

}  // namespace colvane
