// A read error in the middle of the definition is a failure, never the end of the data: it is
// named with the file and the cause, and no command writes anything (the window's commands:
// tests/form/).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_process.h"
#include "definition/Definition.h"
#include "GoldenCompare.h"
#include "platform/FileFaults.h"
#include "ResultAssert.h"
#include "TestSupport.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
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
    }

    TempFolder folder;
    const std::string csv = folder / "Config.csv";
    std::string definition;
};

TEST_F(DefinitionReadError, ReadingFailsWithTheFileAndTheCause) {
    // Cut after the title line, inside the first row and just before the last byte.
    for (const std::size_t after : {std::size_t{0}, definition.find('\n') + 1, definition.find('\n') + 10,
                                    definition.size() - 1}) {
        SCOPED_TRACE(after);
        const ReadFault fault(csv, after);
        const Result<Definition> read = Definition::Read(csv);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().file, csv);
        EXPECT_EQ(read.failure().cause, std::strerror(EIO));
        EXPECT_EQ(read.failure().kind, FailureKind::Open);
        EXPECT_FALSE(read.failure().missing);
    }
    // The fault gone, the same file reads whole.
    const Result<Definition> read = Definition::Read(csv);
    ASSERT_TRUE(testing::Done(read));
    EXPECT_EQ(read->bytes(), definition);
}

// Another program rewrites the definition in place or renames a new one over it while it is
// read: the bytes may be half of each, so the read fails rather than cut the class short.
TEST_F(DefinitionReadError, ADefinitionChangedWhileItIsReadIsAFailure) {
#ifdef _WIN32
    const bool renames[] = {false};  // a file open for reading cannot be renamed over there
#else
    const bool renames[] = {false, true};
#endif
    for (const bool rename : renames) {
        SCOPED_TRACE(rename ? "replaced by a rename" : "rewritten in place");
        WriteFileBytes(csv, definition);
        bool changed = false;
        SetFileFaultHook([&](FileStep step, const std::string& read, std::uint64_t at) {
            if (step == FileStep::Read && read == csv && at > 0 && !changed) {
                changed = true;
                const std::string other = definition + "9,Late,Row,int,1,0,1,x,\r\n";
                if (rename) {
                    WriteFileBytes(csv + ".new", other);
                    std::filesystem::rename(csv + ".new", csv);
                } else {
                    WriteFileBytes(csv, other);
                }
            }
            return 0;
        });
        // The hook runs before each read: the change lands after the first has taken bytes.
        const Result<Definition> read = Definition::Read(csv);
        SetFileFaultHook({});
        ASSERT_TRUE(changed);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().file, csv);
        EXPECT_EQ(read.failure().cause, "the file changed while it was read (another program wrote it); read it again");
    }
}

// Read as CP949, a UTF-16 definition gives a class of NUL bytes and a CR-only one no row at
// all: both are refused, by every command.
TEST(DefinitionEncoding, Utf16AndCrOnlyDefinitionsAreRefused) {
    const std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r1,S,Port,int,1,0,3,x,\r";
    const auto utf16 = [&](bool bigEndian) {
        std::string out;
        for (const char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* cause;
    };
    const char* kUtf16 = "the definition is UTF-16 text, which the reader does not take; save it as CP949 (or as UTF-8 "
                         "and give --input-encoding utf-8); nothing was written";
    const char* kCrOnly = "the lines of the definition end in CR alone, and the reader drops every CR, so it would give "
                          "no row; save it with LF or CR LF line ends; nothing was written";
    const Case cases[] = {
        {"UTF-16 LE with its byte-order mark", "\xFF\xFE" + utf16(false), kUtf16},
        {"UTF-16 LE without one", utf16(false), kUtf16},
        {"UTF-16 BE with its byte-order mark", "\xFE\xFF" + utf16(true), kUtf16},
        {"CR-only line ends", text, kCrOnly},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(folder / "Config.csv", c.bytes);
        const Result<Definition> read = Definition::Read(folder / "Config.csv");
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().cause, c.cause);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--check", "Config.csv"}, std::vector<std::string>{"Config.csv", "Out"}}) {
            const auto result = testing::RunGen(args, folder.path());
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "Config.csv: error: " + std::string(c.cause) + "\n");
        }
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv"}));
    }
    // CR LF, LF, and a lone CR at the end of a file that has LF lines are all fine.
    WriteFileBytes(folder / "Config.csv", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n1,S,Port,int,1,0,3,x,\r");
    EXPECT_TRUE(testing::Done(Definition::Read(folder / "Config.csv")));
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
