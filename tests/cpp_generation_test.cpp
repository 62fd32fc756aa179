// The Cpp Gen run in a temporary folder: log lines, open failures, write failures, and the
// rule that the two targets are replaced together by complete files or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/Banner.h"
#include "codegen/HeaderGenerator.h"
#include "definition/Definition.h"
#include "FaultScope.h"
#include "platform/FileFaults.h"
#include "codegen_test_support.h"
#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::Done;
using testing::ReadFileBytes;
using testing::RecordingLog;
using testing::Stamped;
using testing::TempFolder;
using testing::TestDataPath;
using testing::ExitCodeUnderFileSizeLimit;
using testing::WriteFileBytes;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A run's result, and what its job heard of each file as it ended.
struct CppRun {
    Result<CppResult> result;
    CppFiles files;
    int ends = 0;  // how often the job heard the end: once
};

// Builds each Cpp Gen job and keeps the log, and where in it the header's result was told.
struct CppJobBuilder : RecordingLog {
    std::string className = "Config";
    std::string definitionFile, headerFile, sourceFile;
    Flavour flavour = Flavour::TIniFile;
    std::vector<std::pair<std::size_t, bool>> headerReports;  // lines logged before it, and whether ready

    CppRun Run(WritePolicy policy = WritePolicy::Replace) {
        CppJob job;
        job.flavour = flavour;
        job.className = className;
        job.headerFile = headerFile;
        job.sourceFile = sourceFile;
        job.policy = policy;
        job.log = log();
        headerReports.clear();
        job.headerPrepared = [this](bool ready) { headerReports.emplace_back(lines.size(), ready); };
        CppFiles files;
        int ends = 0;
        job.ended = [&](const CppFiles& told) {
            files = told;
            ++ends;
        };
        Result<CppResult> result = GenerateCpp(job, *Definition::Read(definitionFile));
        return CppRun{std::move(result), files, ends};
    }
};

class CppGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        jobs.definitionFile = dir + "/Config.csv";
        jobs.headerFile = dir + "/Out.h";
        jobs.sourceFile = dir + "/Out.cpp";
    }

    // Every name in the folder, so that a stray temporary file shows.
    std::set<std::string> Entries() const { return folder.Entries(); }

    void UseWorkedDefinition() {
        WriteFileBytes(jobs.definitionFile, ReadFileBytes(TestDataPath("golden/header_vcl_config/definition.csv")));
    }

    TempFolder folder;
    const std::string dir = folder.path();
    CppJobBuilder jobs;
};

TEST_F(CppGeneration, FirstAndSecondRunLogAndReplaceBothFiles) {
    UseWorkedDefinition();
    const CppRun first = jobs.Run();
    EXPECT_TRUE(Done(first.result));
    EXPECT_EQ(first.ends, 1);
    EXPECT_EQ(first.files.stop, CppStop::Generated);
    EXPECT_TRUE(first.files.replaced);
    // The generators' own lines; the header's result is told between the header's and the source's.
    const std::vector<std::string> firstLines = {
        Stamped(JoinedLine("TConfig", texts::kHeaderStartVcl)), Stamped(JoinedLine("TConfig", texts::kHeaderDone)),
        Stamped(JoinedLine("TConfig", texts::kSourceStartVcl)),
        Stamped(JoinedLine("TConfig", texts::kReadIniDone)),    Stamped(JoinedLine("TConfig", texts::kSaveIniDone)),
        Stamped(JoinedLine("TConfig", texts::kGenerationDone)),
    };
    EXPECT_EQ(jobs.lines, firstLines);
    EXPECT_EQ(jobs.headerReports, (std::vector<std::pair<std::size_t, bool>>{{2, true}}));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/header_vcl_config/Config.h")),
                           ReadFileBytes(jobs.headerFile)));
    const std::string prologue = ReadFileBytes(TestDataPath("golden/source_prologue_vcl_inifiles/Config.cpp"));
    const std::string source = ReadFileBytes(jobs.sourceFile);
    EXPECT_TRUE(BytesEqual(prologue, source.substr(0, prologue.size())));
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));

    // A second run with another class and fewer rows: both files replaced whole rather than
    // overwritten in place.
    jobs.lines.clear();
    jobs.className = "Other";
    WriteFileBytes(jobs.definitionFile, "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n");
    const CppRun second = jobs.Run();
    EXPECT_TRUE(Done(second.result));
    EXPECT_TRUE(second.files.replaced);
    EXPECT_EQ(jobs.lines.size(), 6u);
    const std::string titleOnly = ReadFileBytes(TestDataPath("golden/header_title_only/Config.h"));
    EXPECT_TRUE(BytesEqual(ReplaceAll(titleOnly, "Config", "Other"), ReadFileBytes(jobs.headerFile)));
    const std::string secondSource = ReadFileBytes(jobs.sourceFile);
    EXPECT_LT(secondSource.size(), source.size());
    EXPECT_EQ(secondSource.find("Config"), std::string::npos);
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));
}

TEST_F(CppGeneration, FileThatCannotBeOpenedStopsWithoutTouchingAnything) {
    struct OpenCase {
        const char* what;
        const char* csv;     // relative to the folder
        const char* header;
        const char* source;
        CppStop stop;
        const char* failed;  // which path the failure names
        std::string cause;
    };
    // A missing output folder is named as such: the system would say only that no such file exists.
    const OpenCase cases[] = {
        {"header folder missing", "Config.csv", "missing/Out.h", "Out.cpp", CppStop::HeaderNotOpened,
         "missing/Out.h", "the folder " + dir + "/missing/ does not exist"},
        {"source folder missing", "Config.csv", "Out.h", "missing/Out.cpp", CppStop::SourceNotOpened,
         "missing/Out.cpp", "the folder " + dir + "/missing/ does not exist"},
    };
    UseWorkedDefinition();
    WriteFileBytes(dir + "/Out.h", "old header\r\n");
    WriteFileBytes(dir + "/Out.cpp", "old source\r\n");
    const std::set<std::string> before = Entries();
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        jobs.lines.clear();
        jobs.definitionFile = dir + "/" + c.csv;
        jobs.headerFile = dir + "/" + c.header;
        jobs.sourceFile = dir + "/" + c.source;
        const CppRun run = jobs.Run();
        EXPECT_EQ(jobs.lines, std::vector<std::string>{});
        EXPECT_TRUE(jobs.headerReports.empty());
        EXPECT_EQ(run.ends, 1);
        EXPECT_EQ(run.files.stop, c.stop);
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.failure().kind, FailureKind::Open);
        EXPECT_EQ(run.result.failure().file, dir + "/" + c.failed);
        EXPECT_EQ(run.result.failure().cause, c.cause);
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(ReadFileBytes(dir + "/Out.h"), "old header\r\n");
        EXPECT_EQ(ReadFileBytes(dir + "/Out.cpp"), "old source\r\n");
    }
}

TEST_F(CppGeneration, ReadOnlyFolderIsAnOpenFailure) {
    UseWorkedDefinition();
    ASSERT_EQ(mkdir((dir + "/locked").c_str(), 0755), 0);
    const std::optional<std::string> reason = testing::LockFolder(dir + "/locked");
    if (!reason) GTEST_SKIP() << "this file system cannot lock a folder";
    jobs.headerFile = dir + "/locked/Out.h";
    const CppRun run = jobs.Run();
    EXPECT_EQ(run.files.stop, CppStop::HeaderNotOpened);
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.failure().kind, FailureKind::Open);
    EXPECT_EQ(run.result.failure().cause, *reason);
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "locked"}));
}

// A full disk, played by a file size limit in a child process: the result names the file that
// hits the limit as failed and the other as kept, and both old targets stay byte for byte.
TEST_F(CppGeneration, WriteErrorKeepsBothOldTargets) {
    std::string definition = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (int i = 0; i < 20000; ++i)
        definition += std::to_string(i) + ",Section,Key" + std::to_string(i) + ",int,1,0,0,Comment " +
                      std::to_string(i) + ",\r\n";
    WriteFileBytes(jobs.definitionFile, definition);

    std::size_t headerSize = 0;
    {
        RecordingLog scratch;
        CppJob job = testing::ClassJob(scratch, 0, 1);
        std::string bytes;
        OutputWriter header(bytes);
        WriteHeaderPrologue(job, BannerTextsAt(job.log.Now()), header);
        WriteHeaderMembers(job, *Definition::FromBytes(definition), header);
        headerSize = bytes.size();
    }

    struct LimitCase {
        const char* what;
        rlim_t limit;
        bool headerFails;
    };
    const LimitCase cases[] = {
        {"both files over the limit", 4096, true},
        {"only the source over the limit", static_cast<rlim_t>(headerSize) + 4096, false},
    };
    const std::string oldHeader = "old header \xC7\xEC\xB4\xF5\r\nsecond line\r\n";
    const std::string oldSource = "old source\r\n";
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(jobs.headerFile, oldHeader);
        WriteFileBytes(jobs.sourceFile, oldSource);
        // Each case from a fresh log; on Windows the run shares this process's log.
        jobs.lines.clear();
        const int code = ExitCodeUnderFileSizeLimit(c.limit, [&] {
            try {
                const CppRun run = jobs.Run();
                if (run.result) return 4;
                const Failure& failure = run.result.failure();
                if (failure.kind != FailureKind::Write) return 3;
                if (failure.cause != std::strerror(EFBIG)) return 6;
                // The first file that failed is the one named.
                if (failure.file != (c.headerFails ? jobs.headerFile : jobs.sourceFile)) return 7;
                if (jobs.headerReports.size() != 1 || jobs.headerReports[0].second == c.headerFails) return 8;
                if (run.files.replaced || run.files.headerFailed != c.headerFails || !run.files.sourceFailed) return 9;
            } catch (...) {
                return 10;
            }
            return 0;
        });
        EXPECT_EQ(code, 0) << "3 not a write failure, 4 replaced, 6-7 failure, 8 header report, 9 result, 10 threw, 125 limit";
        EXPECT_TRUE(BytesEqual(oldHeader, ReadFileBytes(jobs.headerFile)));
        EXPECT_TRUE(BytesEqual(oldSource, ReadFileBytes(jobs.sourceFile)));
        EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));
    }
}

// An I/O error at each step of each file: neither target changes, no temporary file stays,
// the failure names the failing file, and the job hears which file failed and which was kept.
TEST_F(CppGeneration, AnErrorAtAnyStepOfEitherFileKeepsBothOldFiles) {
    UseWorkedDefinition();
    const std::string oldHeader = "old header\r\n";
    const std::string oldSource = "old source\r\n";
    const std::string h = jobs.headerFile;
    const std::string cpp = jobs.sourceFile;
    struct StepCase {
        const char* what;
        FileStep step;
        bool header;  // else the source
        CppStop stop;
        bool headerReady, headerFailed, sourceFailed;
    };
    constexpr CppStop kGenerated = CppStop::Generated;
    const StepCase cases[] = {
        {"header create", FileStep::Create, true, CppStop::HeaderNotOpened, false, false, false},
        {"header write", FileStep::Write, true, kGenerated, false, true, false},
        {"header sync", FileStep::Sync, true, kGenerated, false, true, false},
        {"header kept aside", FileStep::KeepAside, true, kGenerated, true, true, false},
        {"header named", FileStep::Name, true, kGenerated, true, true, false},
        {"header renamed", FileStep::Replace, true, kGenerated, true, true, false},
        {"source create", FileStep::Create, false, CppStop::SourceNotOpened, false, false, false},
        {"source write", FileStep::Write, false, kGenerated, true, false, true},
        {"source sync", FileStep::Sync, false, kGenerated, true, false, true},
        {"source named", FileStep::Name, false, kGenerated, true, false, true},
        {"source renamed, header put back", FileStep::Replace, false, kGenerated, true, false, true},
    };
    for (const WritePolicy policy : {WritePolicy::Replace, WritePolicy::IfChanged})
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (policy == WritePolicy::IfChanged ? ", if changed" : ""));
        WriteFileBytes(h, oldHeader);
        WriteFileBytes(cpp, oldSource);
        jobs.lines.clear();
        const std::string failing = c.header ? h : cpp;
        std::optional<CppRun> run;
        {
            testing::FaultScope fault({{c.step, failing, EIO}});
            run.emplace(jobs.Run(policy));
            // A file system without nameless files has its names from the start: no naming step.
            if (fault.played() == 0 && c.step == FileStep::Name) continue;
        }
        ASSERT_FALSE(run->result);
        // The failure names the failing file; the other target was left as it was (below).
        EXPECT_EQ(run->result.failure().file, failing);
        EXPECT_EQ(run->result.failure().cause, std::strerror(EIO));
        EXPECT_EQ(run->ends, 1);
        EXPECT_EQ(run->files.stop, c.stop);
        EXPECT_FALSE(run->files.replaced);
        EXPECT_EQ(run->files.headerReady, c.headerReady);
        EXPECT_EQ(run->files.headerFailed, c.headerFailed);
        EXPECT_EQ(run->files.sourceFailed, c.sourceFailed);
        // The header's result is told once it is written aside, before the source is generated.
        if (c.stop == kGenerated) {
            EXPECT_EQ(jobs.headerReports, (std::vector<std::pair<std::size_t, bool>>{{2, c.headerReady}}));
        }
        EXPECT_EQ(ReadFileBytes(h), oldHeader);
        EXPECT_EQ(ReadFileBytes(cpp), oldSource);
        EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));
    }
}

// A full disk in the middle of the source, after the header is complete and synced.
TEST_F(CppGeneration, AFullDiskInTheMiddleOfTheSourceKeepsBothOldFiles) {
    std::string definition = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    for (int i = 0; i < 5000; ++i)
        definition += std::to_string(i) + ",Section,Key" + std::to_string(i) + ",int,1,0,0,Comment,\r\n";
    WriteFileBytes(jobs.definitionFile, definition);
    WriteFileBytes(jobs.headerFile, "old header\r\n");
    WriteFileBytes(jobs.sourceFile, "old source\r\n");
    const CppRun run = [&] {
        testing::FaultScope fault({{FileStep::Write, jobs.sourceFile, ENOSPC, 3}});
        return jobs.Run();
    }();
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.failure().file, jobs.sourceFile);
    EXPECT_EQ(run.result.failure().cause, std::strerror(ENOSPC));
    EXPECT_FALSE(run.files.headerFailed);
    EXPECT_TRUE(run.files.sourceFailed);
    EXPECT_EQ(ReadFileBytes(jobs.headerFile), "old header\r\n");
    EXPECT_EQ(ReadFileBytes(jobs.sourceFile), "old source\r\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));
}

// The rename of the source fails and so does putting the old header back: the header is new,
// and its failure says where its old bytes are kept, so that nothing is lost.
TEST_F(CppGeneration, AFailedPutBackNamesTheFileThatHoldsTheOldHeader) {
    UseWorkedDefinition();
    WriteFileBytes(jobs.headerFile, "old header\r\n");
    WriteFileBytes(jobs.sourceFile, "old source\r\n");
    const CppRun run = [&] {
        testing::FaultScope fault({{FileStep::Replace, jobs.sourceFile, EIO}, {FileStep::PutBack, jobs.headerFile, EIO}});
        return jobs.Run();
    }();
    // The header's failure comes first: it is the one that tells where the old bytes are.
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.failure().file, jobs.headerFile);
    const std::string& reason = run.result.failure().cause;
    const std::size_t at = reason.find("kept as ");
    ASSERT_NE(at, std::string::npos) << reason;
    EXPECT_EQ(ReadFileBytes(reason.substr(at + 8)), "old header\r\n");
    EXPECT_EQ(ReadFileBytes(jobs.sourceFile), "old source\r\n");
    EXPECT_TRUE(run.files.headerFailed);
    EXPECT_TRUE(run.files.sourceFailed);
}

}  // namespace
}  // namespace colvane
