// A read error in the middle of the definition is a failure, never the end of the data: it is
// named with the file and the cause, and neither generation writes anything.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cli_process.h"
#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen_test_support.h"
#include "definition/Definition.h"
#include "GoldenCompare.h"
#include "inifile/IniGeneration.h"
#include "inifile/IniTexts.h"
#include "platform/FileFaults.h"
#include "TestSupport.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingLog;
using testing::Stamped;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

// While it lives, reading `path` whole fails with EIO once `afterBytes` bytes are read, as a
// failing disk or share would.
class ReadFault {
public:
    ReadFault(std::string path, std::size_t afterBytes) {
        SetFileFaultHook([path = std::move(path), afterBytes](FileStep step, const std::string& read, std::uint64_t at) {
            return step == FileStep::Read && read == path && at >= afterBytes ? EIO : 0;
        });
    }
    ~ReadFault() { SetFileFaultHook({}); }
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;
};

class DefinitionReadError : public ::testing::Test {
protected:
    void SetUp() override {
        definition = ReadFileBytes(TestDataPath("golden/definition_worked_example/definition.csv"));
        ASSERT_GT(definition.size(), 100u);
        WriteFileBytes(csv, definition);
        WriteFileBytes(header, "old header\r\n");
        WriteFileBytes(source, "old source\r\n");
        WriteFileBytes(ini, "[Old]\r\nKey=1\r\n");
        before = folder.Entries();
    }

    // Every file as it was, and no temporary file left.
    void ExpectNothingWritten() {
        EXPECT_EQ(folder.Entries(), before);
        EXPECT_EQ(ReadFileBytes(header), "old header\r\n");
        EXPECT_EQ(ReadFileBytes(source), "old source\r\n");
        EXPECT_EQ(ReadFileBytes(ini), "[Old]\r\nKey=1\r\n");
    }

    TempFolder folder;
    const std::string csv = folder / "Config.csv";
    const std::string header = folder / "Out.h";
    const std::string source = folder / "Out.cpp";
    const std::string ini = folder / "Out.ini";
    std::string definition;
    RecordingLog recorder;
    std::set<std::string> before;
};

TEST_F(DefinitionReadError, ReadingFailsWithTheFileAndTheCause) {
    // Cut after the title line, inside the first row and just before the last byte.
    for (const std::size_t after : {std::size_t{0}, definition.find('\n') + 1, definition.find('\n') + 10,
                                    definition.size() - 1}) {
        SCOPED_TRACE(after);
        const ReadFault fault(csv, after);
        const Definition read = Definition::Read(csv);
        ASSERT_TRUE(read.failure().has_value());
        EXPECT_EQ(read.failure()->file, csv);
        EXPECT_EQ(read.failure()->cause, std::strerror(EIO));
        EXPECT_EQ(read.failure()->kind, FailureKind::Open);
        EXPECT_FALSE(read.failure()->missing);
        EXPECT_EQ(read.rowCount(), 0u);
    }
    // The fault gone, the same file reads whole.
    const Definition read = Definition::Read(csv);
    EXPECT_FALSE(read.failure().has_value());
    EXPECT_EQ(read.bytes(), definition);
}

TEST_F(DefinitionReadError, CppGenerationFailsAndKeepsBothFiles) {
    const ReadFault fault(csv, definition.size() / 2);
    CppJob job = testing::ClassJob(recorder, 0);
    job.headerFile = header;
    job.sourceFile = source;
    const CppResult result = GenerateCpp(job, Definition::Read(csv));
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->file, csv);
    EXPECT_EQ(result.failure->cause, std::strerror(EIO));
    EXPECT_EQ(recorder.lines, std::vector<std::string>{Stamped(texts::kCsvOpenFailedFirst)});
    ExpectNothingWritten();
}

TEST_F(DefinitionReadError, IniGenerationFailsAndKeepsTheIniFile) {
    const ReadFault fault(csv, definition.size() / 2);
    IniJob job;
    job.iniFile = ini;
    job.options.bytePause = std::chrono::milliseconds(0);
    job.log = recorder.log();
    const IniResult result = GenerateIni(job, Definition::Read(csv));
    ASSERT_TRUE(result.failure.has_value());
    EXPECT_EQ(result.failure->file, csv);
    EXPECT_EQ(result.failure->cause, std::strerror(EIO));
    EXPECT_EQ(recorder.lines, std::vector<std::string>{Stamped(texts::kIniCsvOpenFailed)});
    ExpectNothingWritten();
}

#if defined(__linux__)
// /proc/self/mem opens, but reading it from offset 0 fails with EIO: a real read error that
// the command line must report for every command, writing nothing.
TEST(DefinitionReadErrorCommandLine, EveryCommandReportsTheFileAndTheCause) {
    const std::vector<std::vector<std::string>> commands = {
        {"--cpp", "--class", "Cfg", "/proc/self/mem", "out"},
        {"--ini", "--class", "Cfg", "/proc/self/mem", "out"},
        {"--class", "Cfg", "/proc/self/mem", "out"},
        {"--reference", "out.md", "/proc/self/mem"},
        {"--check", "--class", "Cfg", "/proc/self/mem"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front());
        TempFolder folder;
        const auto result = testing::RunGen(args, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "/proc/self/mem: error: " + std::string(std::strerror(EIO)) + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(folder.Entries(), std::set<std::string>{});
    }
}
#endif

}  // namespace
}  // namespace colvane
