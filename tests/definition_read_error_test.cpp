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
#include "definition/DefinitionStream.h"
#include "GoldenCompare.h"
#include "inifile/IniGeneration.h"
#include "inifile/IniTexts.h"
#include "platform/ReadFault.h"
#include "TestSupport.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingState;
using testing::Stamped;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

class DefinitionReadError : public ::testing::Test {
protected:
    void SetUp() override {
        definition = ReadFileBytes(TestDataPath("golden/definition_worked_example/definition.csv"));
        ASSERT_GT(definition.size(), 100u);
        WriteFileBytes(csv, definition);
        form.sClassName = "Config";
        form.sCsvFileName = csv;
        form.sHeaderFileName = folder / "Out.h";
        form.sSourceFileName = folder / "Out.cpp";
        form.sIniFileName = folder / "Out.ini";
        WriteFileBytes(form.sHeaderFileName, "old header\r\n");
        WriteFileBytes(form.sSourceFileName, "old source\r\n");
        WriteFileBytes(form.sIniFileName, "[Old]\r\nKey=1\r\n");
        before = folder.Entries();
    }

    // Every file as it was, and no temporary file left.
    void ExpectNothingWritten() {
        EXPECT_EQ(folder.Entries(), before);
        EXPECT_EQ(ReadFileBytes(form.sHeaderFileName), "old header\r\n");
        EXPECT_EQ(ReadFileBytes(form.sSourceFileName), "old source\r\n");
        EXPECT_EQ(ReadFileBytes(form.sIniFileName), "[Old]\r\nKey=1\r\n");
    }

    TempFolder folder;
    const std::string csv = folder / "Config.csv";
    std::string definition;
    RecordingState form;
    std::set<std::string> before;
};

TEST_F(DefinitionReadError, StreamOpenFailsWithTheFileAndTheCause) {
    // Cut after the title line, inside the first row and just before the last byte.
    for (const std::size_t after : {std::size_t{0}, definition.find('\n') + 1, definition.find('\n') + 10,
                                    definition.size() - 1}) {
        SCOPED_TRACE(after);
        DefinitionStream stream;
        {
            const ReadFault fault(csv, after);
            EXPECT_FALSE(stream.Open(csv));
        }
        ASSERT_TRUE(stream.failure().has_value());
        EXPECT_EQ(stream.failure()->file, csv);
        EXPECT_EQ(stream.failure()->reason, std::strerror(EIO));
        EXPECT_FALSE(stream.failure()->missing);
        EXPECT_FALSE(stream.is_open());
        EXPECT_EQ(stream.Get(), DefinitionStream::kEnd);
    }
    // The fault gone, the same file reads whole.
    DefinitionStream stream;
    ASSERT_TRUE(stream.Open(csv));
    EXPECT_FALSE(stream.failure().has_value());
    EXPECT_EQ(stream.bytes(), definition);
}

TEST_F(DefinitionReadError, CppGenerationFailsAndKeepsBothFiles) {
    const ReadFault fault(csv, definition.size() / 2);
    const CppGenerationOutcome outcome = RunCppGeneration(form);
    EXPECT_FALSE(outcome.opened);
    EXPECT_FALSE(outcome.headerWritten);
    EXPECT_FALSE(outcome.sourceWritten);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].file, csv);
    EXPECT_EQ(outcome.failures[0].reason, std::strerror(EIO));
    EXPECT_EQ(form.lines, std::vector<std::string>{Stamped(texts::kCsvOpenFailedFirst)});
    ExpectNothingWritten();
}

TEST_F(DefinitionReadError, IniGenerationFailsAndKeepsTheIniFile) {
    const ReadFault fault(csv, definition.size() / 2);
    IniWriterOptions noPause;
    noPause.bytePause = std::chrono::milliseconds(0);
    const IniGenerationOutcome outcome = RunIniGeneration(form, noPause);
    EXPECT_FALSE(outcome.written);
    ASSERT_TRUE(outcome.openFailure.has_value());
    EXPECT_EQ(outcome.openFailure->file, csv);
    EXPECT_EQ(outcome.openFailure->reason, std::strerror(EIO));
    EXPECT_EQ(form.lines, std::vector<std::string>{Stamped(texts::kIniCsvOpenFailed)});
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
        EXPECT_EQ(result.err, "colvane-gen: error: /proc/self/mem: " + std::string(std::strerror(EIO)) + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(folder.Entries(), std::set<std::string>{});
    }
}
#endif

}  // namespace
}  // namespace colvane
