#include "codegen/CppGeneration.h"

#include "codegen/Banner.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"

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
    // The opens keep their order, so that the first file that fails is the one reported.
    if (definition.failure()) {
        result.failure = definition.failure();
        return result;
    }
    ReplacingFile headerFile;
    if (!headerFile.Open(job.headerFile, job.policy)) {
        result.stop = CppStop::HeaderNotOpened;
        result.failure = headerFile.failure();
        result.keptTarget = job.sourceFile;
        return result;
    }
    ReplacingFile sourceFile;
    if (!sourceFile.Open(job.sourceFile, job.policy)) {
        result.stop = CppStop::SourceNotOpened;
        result.failure = sourceFile.failure();
        result.keptTarget = job.headerFile;
        return result;
    }

    result.banner = BannerTextsAt(job.log.Now());
    {
        OutputWriter header(headerFile);
        WriteHeaderPrologue(job, result.banner, header);
        WriteHeaderMembers(job, definition, header);
        result.headerReady = Prepared(headerFile, header);
    }
    if (job.headerPrepared) job.headerPrepared(result.headerReady);
    {
        OutputWriter source(sourceFile);
        WriteSourcePrologue(job, result.banner, source);
        WriteIniMethods(job, definition, source);
        result.sourceReady = Prepared(sourceFile, source);
    }
    result.stop = CppStop::Generated;

    result.replaced = result.headerReady && result.sourceReady && CommitPair(headerFile, sourceFile);
    result.failure = headerFile.failed() ? headerFile.failure() : sourceFile.failure();
    if (result.replaced) {
        result.headerUnchanged = headerFile.unchanged();
        result.sourceUnchanged = sourceFile.unchanged();
        return result;
    }
    // Neither target changed (but for a failed put-back, which the header's failure tells).
    result.headerFailed = !result.headerReady || headerFile.failed();
    result.sourceFailed = !result.sourceReady || sourceFile.failed();
    if (result.headerFailed != result.sourceFailed)
        result.keptTarget = result.headerFailed ? job.sourceFile : job.headerFile;
    return result;
}

}  // namespace colvane
