// The Cpp Gen run in a temporary folder: log lines, open failures, write failures, and the
// rule that the two targets are replaced together by complete files or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/Banner.h"
#include "codegen/HeaderGenerator.h"
#include "definition/Definition.h"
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

// Builds each Cpp Gen job from the last run's class name, as every command does, and keeps the log.
struct CppJobBuilder : RecordingLog {
    std::string className = "Config";
    std::string definitionFile, headerFile, sourceFile;
    std::string lastClassName;
    Flavour flavour = Flavour::TIniFile;

    Result<CppResult> Run(WritePolicy policy = WritePolicy::Replace) {
        CppJob job;
        job.flavour = flavour;
        job.className = className;
        job.headerFile = headerFile;
        job.sourceFile = sourceFile;
        job.policy = policy;
        job.lastClassName = lastClassName;
        job.log = log();
        Result<CppResult> result = GenerateCpp(job, *Definition::Read(definitionFile));
        lastClassName = LastClassNameAfter(job, result);
        return result;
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
    EXPECT_TRUE(Done(jobs.Run()));
    // The header line is composed before the source is generated: no prefix in the first run.
    const std::vector<std::string> firstLines = {
        Stamped(JoinedLine("TConfig", texts::kHeaderStartVcl)), Stamped(JoinedLine("TConfig", texts::kHeaderDone)),
        Stamped(texts::kHeaderWritten),                   Stamped(JoinedLine("TConfig", texts::kSourceStartVcl)),
        Stamped(JoinedLine("TConfig", texts::kReadIniDone)),    Stamped(JoinedLine("TConfig", texts::kSaveIniDone)),
        Stamped(JoinedLine("TConfig", texts::kGenerationDone)), Stamped(JoinedLine("Config", texts::kSourceWritten)),
    };
    EXPECT_EQ(jobs.lines, firstLines);
    EXPECT_EQ(jobs.lastClassName, "Config");
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/header_vcl_config/Config.h")),
                           ReadFileBytes(jobs.headerFile)));
    const std::string prologue = ReadFileBytes(TestDataPath("golden/source_prologue_vcl_inifiles/Config.cpp"));
    const std::string source = ReadFileBytes(jobs.sourceFile);
    EXPECT_TRUE(BytesEqual(prologue, source.substr(0, prologue.size())));
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));

    // A second run with another class and fewer rows: prefixes from the previous generation,
    // and both files replaced whole rather than overwritten in place.
    jobs.lines.clear();
    jobs.className = "Other";
    WriteFileBytes(jobs.definitionFile, "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n");
    EXPECT_TRUE(Done(jobs.Run()));
    ASSERT_EQ(jobs.lines.size(), 8u);
    EXPECT_EQ(jobs.lines[2], Stamped(JoinedLine("Config", texts::kHeaderWritten)));
    EXPECT_EQ(jobs.lines[7], Stamped(JoinedLine("Other", texts::kSourceWritten)));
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
        std::string line;    // the one log line
        const char* failed;  // which path the failure names
        std::string cause;
    };
    // A missing output folder is named as such: the system would say only that no such file exists.
    const OpenCase cases[] = {
        {"header folder missing", "Config.csv", "missing/Out.h", "Out.cpp", JoinedLine("Prev", texts::kHeaderOpenFailed),
         "missing/Out.h", "the folder " + dir + "/missing/ does not exist"},
        {"source folder missing", "Config.csv", "Out.h", "missing/Out.cpp", JoinedLine("Prev", texts::kSourceOpenFailed),
         "missing/Out.cpp", "the folder " + dir + "/missing/ does not exist"},
    };
    UseWorkedDefinition();
    WriteFileBytes(dir + "/Out.h", "old header\r\n");
    WriteFileBytes(dir + "/Out.cpp", "old source\r\n");
    const std::set<std::string> before = Entries();
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        jobs.lines.clear();
        jobs.lastClassName = "Prev";
        jobs.definitionFile = dir + "/" + c.csv;
        jobs.headerFile = dir + "/" + c.header;
        jobs.sourceFile = dir + "/" + c.source;
        const Result<CppResult> result = jobs.Run();
        EXPECT_EQ(jobs.lines, std::vector<std::string>{Stamped(c.line)});
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().kind, FailureKind::Open);
        EXPECT_EQ(result.failure().file, dir + "/" + c.failed);
        EXPECT_EQ(result.failure().cause, c.cause);
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(ReadFileBytes(dir + "/Out.h"), "old header\r\n");
        EXPECT_EQ(ReadFileBytes(dir + "/Out.cpp"), "old source\r\n");
        EXPECT_EQ(jobs.lastClassName, "Prev");
    }
}

TEST_F(CppGeneration, ReadOnlyFolderIsAnOpenFailure) {
    UseWorkedDefinition();
    ASSERT_EQ(mkdir((dir + "/locked").c_str(), 0755), 0);
    const std::optional<std::string> reason = testing::LockFolder(dir + "/locked");
    if (!reason) GTEST_SKIP() << "this file system cannot lock a folder";
    jobs.headerFile = dir + "/locked/Out.h";
    const Result<CppResult> result = jobs.Run();
    EXPECT_EQ(jobs.lines, std::vector<std::string>{Stamped(texts::kHeaderOpenFailed)});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().kind, FailureKind::Open);
    EXPECT_EQ(result.failure().cause, *reason);
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "locked"}));
}

// A full disk, played by a file size limit in a child process: the file that hits the limit
// logs its failure line, the other one that it was kept, and both old targets stay byte for byte.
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
        std::vector<std::string> lastLines;
    };
    const LimitCase cases[] = {
        {"both files over the limit", 4096, true,
         {Stamped(JoinedLine("TConfig", texts::kGenerationDone)), Stamped(JoinedLine("Config", texts::kSourceNotWritten))}},
        {"only the source over the limit", static_cast<rlim_t>(headerSize) + 4096, false,
         {Stamped(JoinedLine("Config", texts::kSourceNotWritten)), Stamped(texts::kHeaderKept)}},
    };
    const std::string oldHeader = "old header \xC7\xEC\xB4\xF5\r\nsecond line\r\n";
    const std::string oldSource = "old source\r\n";
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(jobs.headerFile, oldHeader);
        WriteFileBytes(jobs.sourceFile, oldSource);
        // Each case from a fresh log; on Windows the run shares this process's log.
        jobs.lines.clear();
        jobs.lastClassName.clear();
        const int code = ExitCodeUnderFileSizeLimit(c.limit, [&] {
            try {
                const Result<CppResult> result = jobs.Run();
                if (result) return 4;
                if (result.failure().kind != FailureKind::Write) return 3;
                if (result.failure().cause != std::strerror(EFBIG)) return 6;
                // The first file that failed is the one named.
                if (result.failure().file != (c.headerFails ? jobs.headerFile : jobs.sourceFile)) return 7;
                const std::string headerLine = Stamped(c.headerFails ? texts::kHeaderNotWritten : texts::kHeaderWritten);
                if (std::find(jobs.lines.begin(), jobs.lines.end(), headerLine) == jobs.lines.end()) return 8;
                if (jobs.lines.size() < 2 || !std::equal(c.lastLines.begin(), c.lastLines.end(), jobs.lines.end() - 2))
                    return 9;
            } catch (...) {
                return 10;
            }
            return 0;
        });
        EXPECT_EQ(code, 0) << "3 not a write failure, 4 replaced, 6-7 failure, 8-9 log lines, 10 threw, 125 limit";
        EXPECT_TRUE(BytesEqual(oldHeader, ReadFileBytes(jobs.headerFile)));
        EXPECT_TRUE(BytesEqual(oldSource, ReadFileBytes(jobs.sourceFile)));
        EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Out.h", "Out.cpp"}));
    }
}

// Plays an error at the nth time a step runs on a target, through the platform's fault seam.
struct PlayedFault {
    FileStep step;
    std::string target;
    int error;
    int nth = 1;
};

class FaultScope {
public:
    explicit FaultScope(std::vector<PlayedFault> faults) {
        SetFileFaultHook([this, faults, seen = std::vector<int>(faults.size())](
                             FileStep step, const std::string& target, std::uint64_t) mutable {
            for (std::size_t i = 0; i < faults.size(); ++i) {
                if (faults[i].step == step && faults[i].target == target && ++seen[i] == faults[i].nth) {
                    ++played_;
                    return faults[i].error;
                }
            }
            return 0;
        });
    }
    ~FaultScope() { SetFileFaultHook({}); }
    int played() const { return played_; }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

private:
    int played_ = 0;
};

// An I/O error at each step of each file: neither target changes, no temporary file stays,
// the failure names the failing file, and the log gives its failure line and the other's
// line that it was kept.
TEST_F(CppGeneration, AnErrorAtAnyStepOfEitherFileKeepsBothOldFiles) {
    UseWorkedDefinition();
    const std::string oldHeader = "old header\r\n";
    const std::string oldSource = "old source\r\n";
    const std::string h = jobs.headerFile;
    const std::string cpp = jobs.sourceFile;
    const std::string headerFailed = Stamped(JoinedLine("Prev", texts::kHeaderNotWritten));
    const std::string sourceFailed = Stamped(JoinedLine("Config", texts::kSourceNotWritten));
    const std::string headerKept = Stamped(JoinedLine("Prev", texts::kHeaderKept));
    const std::string sourceKept = Stamped(JoinedLine("Config", texts::kSourceKept));
    const std::string generationDone = Stamped(JoinedLine("TConfig", texts::kGenerationDone));
    struct StepCase {
        const char* what;
        FileStep step;
        bool header;  // else the source
        std::vector<std::string> lastLines;
    };
    const StepCase cases[] = {
        {"header create", FileStep::Create, true, {Stamped(JoinedLine("Prev", texts::kHeaderOpenFailed))}},
        {"header write", FileStep::Write, true, {generationDone, sourceKept}},
        {"header sync", FileStep::Sync, true, {generationDone, sourceKept}},
        {"header kept aside", FileStep::KeepAside, true, {headerFailed, sourceKept}},
        {"header named", FileStep::Name, true, {headerFailed, sourceKept}},
        {"header renamed", FileStep::Replace, true, {headerFailed, sourceKept}},
        {"source create", FileStep::Create, false, {Stamped(JoinedLine("Prev", texts::kSourceOpenFailed))}},
        {"source write", FileStep::Write, false, {sourceFailed, headerKept}},
        {"source sync", FileStep::Sync, false, {sourceFailed, headerKept}},
        {"source named", FileStep::Name, false, {sourceFailed, headerKept}},
        {"source renamed, header put back", FileStep::Replace, false, {sourceFailed, headerKept}},
    };
    for (const WritePolicy policy : {WritePolicy::Replace, WritePolicy::IfChanged})
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (policy == WritePolicy::IfChanged ? ", if changed" : ""));
        WriteFileBytes(h, oldHeader);
        WriteFileBytes(cpp, oldSource);
        jobs.lines.clear();
        jobs.lastClassName = "Prev";
        const std::string failing = c.header ? h : cpp;
        std::optional<Result<CppResult>> run;
        {
            FaultScope fault({{c.step, failing, EIO}});
            run.emplace(jobs.Run(policy));
            // A file system without nameless files has its names from the start: no naming step.
            if (fault.played() == 0 && c.step == FileStep::Name) continue;
        }
        const Result<CppResult>& result = *run;
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().file, failing);
        EXPECT_EQ(result.failure().cause, std::strerror(EIO));
        // Past the opens the methods were written: the next run's lines name this class.
        EXPECT_EQ(jobs.lastClassName, c.step == FileStep::Create ? "Prev" : "Config");
        ASSERT_GE(jobs.lines.size(), c.lastLines.size());
        EXPECT_EQ(std::vector<std::string>(jobs.lines.end() - static_cast<std::ptrdiff_t>(c.lastLines.size()),
                                           jobs.lines.end()),
                  c.lastLines);
        if (c.step == FileStep::Write || c.step == FileStep::Sync) {
            EXPECT_NE(std::find(jobs.lines.begin(), jobs.lines.end(),
                                c.header ? headerFailed : Stamped(JoinedLine("Prev", texts::kHeaderWritten))),
                      jobs.lines.end());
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
    const Result<CppResult> result = [&] {
        FaultScope fault({{FileStep::Write, jobs.sourceFile, ENOSPC, 3}});
        return jobs.Run();
    }();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().file, jobs.sourceFile);
    EXPECT_EQ(result.failure().cause, std::strerror(ENOSPC));
    EXPECT_EQ(jobs.lines.back(), Stamped(texts::kHeaderKept));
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
    const Result<CppResult> result = [&] {
        FaultScope fault({{FileStep::Replace, jobs.sourceFile, EIO}, {FileStep::PutBack, jobs.headerFile, EIO}});
        return jobs.Run();
    }();
    // The header's failure comes first: it is the one that tells where the old bytes are.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().file, jobs.headerFile);
    const std::string& reason = result.failure().cause;
    const std::size_t at = reason.find("kept as ");
    ASSERT_NE(at, std::string::npos) << reason;
    EXPECT_EQ(ReadFileBytes(reason.substr(at + 8)), "old header\r\n");
    EXPECT_EQ(ReadFileBytes(jobs.sourceFile), "old source\r\n");
    EXPECT_EQ(jobs.lines.back(), Stamped(JoinedLine("Config", texts::kSourceNotWritten)));
}

}  // namespace
}  // namespace colvane
