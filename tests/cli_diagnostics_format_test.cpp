// --diagnostics-format msvc: every finding and failure in the form MSBuild picks out of a tool's
// output, "FILE(LINE): warning CV0001: TEXT", with the text and the exit status of the GNU form.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

// Line 2: a type no generator knows (a warning); line 3: a key the INI reader could never find
// again (an error the INI pass refuses).
constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,integer,1,0,3,Port number,\r\n"
    "2,Serial,;Baud,int,1,0,9600,Baud rate,\r\n"
    "3,Grid,Cell,int,1,0,5,Cell size,\r\n";
// Its INI file, checked against a definition of two integers: line 2 holds a value the class
// would not read as an integer, and [Grid] is missing (at line 1).
constexpr std::string_view kIniDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n"
    "2,Grid,Cell,int,1,0,5,Cell size,\r\n";
constexpr std::string_view kIni = "[Serial]\r\nPort=fast\r\n";
// A UTF-8 INI file whose second line holds a character CP949 lacks (U+1F600).
constexpr std::string_view kUtf8Ini = "\xEF\xBB\xBF[S]\r\nk=\xF0\x9F\x98\x80\r\nj=1\r\n";
// A UTF-8 definition with that character at line 2, column 18.
constexpr std::string_view kUtf8Definition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,S,K,int,1,0,3,x\xF0\x9F\x98\x80,\r\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    bool onStdout;  // where the lines go
    int status;
    // Each line's start in either form.
    std::vector<std::pair<std::string, std::string>> starts;
};

TEST(CliDiagnosticsFormat, MsvcFormNamesPlaceSeverityAndCodeAndKeepsTextAndStatus) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    WriteFileBytes(folder / "Settings.csv", kIniDefinition);
    WriteFileBytes(folder / "Settings.ini", kIni);
    WriteFileBytes(folder / "Legacy.ini", kUtf8Ini);
    WriteFileBytes(folder / "Utf8.csv", kUtf8Definition);
    const std::vector<Case> cases = {
        {"check", {"--check", "Config.csv"}, true, 1,
         {{"Config.csv:2: warning: Type \"integer\"", "Config.csv(2): warning CV0001: Type \"integer\""},
          {"Config.csv:2: warning: Type \"integer\"", "Config.csv(2): warning CV0001: Type \"integer\""},
          {"Config.csv:3: error: Key \";Baud\"", "Config.csv(3): error CV0002: Key \";Baud\""}}},
        {"a run that writes reports on stderr", {"--cpp", "Config.csv", "Out"}, false, 0,
         {{"Config.csv:2: warning: ", "Config.csv(2): warning CV0001: "},
          {"Config.csv:2: warning: ", "Config.csv(2): warning CV0001: "},
          {"Config.csv:3: error: ", "Config.csv(3): error CV0002: "}}},
        {"--strict makes the warning an error with its code, then the run fails",
         {"--cpp", "--strict", "Config.csv", "Out"}, false, 1,
         {{"Config.csv:2: error: ", "Config.csv(2): error CV0001: "},
          {"Config.csv:2: error: ", "Config.csv(2): error CV0001: "},
          {"Config.csv:3: error: ", "Config.csv(3): error CV0002: "},
          {"Config.csv: error: 3 findings", "Config.csv: error CV1004: 3 findings"}}},
        {"validate", {"--validate", "Settings.csv", "Settings.ini"}, false, 1,
         {{"Settings.ini:1: warning: section [Grid] is missing", "Settings.ini(1): warning CV0102: section [Grid] is missing"},
          {"Settings.ini:2: error: integer entry", "Settings.ini(2): error CV0101: integer entry"},
          {"Settings.ini: 1 error, 1 warning", "Settings.ini: 1 error, 1 warning"}}},
        {"from-ini", {"--from-ini", "-o", "Legacy.csv", "Legacy.ini"}, false, 0,
         {{"Legacy.ini:2: warning: ", "Legacy.ini(2): warning CV0201: "}}},
        {"a failure with a line and a column", {"--input-encoding", "utf-8", "--cpp", "Utf8.csv", "Out"}, false, 1,
         {{"Utf8.csv:2:18: error: ", "Utf8.csv(2,18): error CV1001: "}}},
        {"a failure naming a file only", {"--cpp", "Missing.csv", "Out"}, false, 1,
         {{"Missing.csv: error: ", "Missing.csv: error CV1001: "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> msvcArgs = {"--diagnostics-format", "msvc"};
        msvcArgs.insert(msvcArgs.end(), c.args.begin(), c.args.end());
        const auto gnu = RunGen(c.args, folder.path());
        const auto msvc = RunGen(msvcArgs, folder.path());
        EXPECT_EQ(gnu.status, c.status) << gnu.err;
        EXPECT_EQ(msvc.status, c.status) << msvc.err;
        const std::vector<std::string> gnuLines = Lines(c.onStdout ? gnu.out : gnu.err);
        const std::vector<std::string> msvcLines = Lines(c.onStdout ? msvc.out : msvc.err);
        ASSERT_EQ(gnuLines.size(), c.starts.size()) << gnu.out << gnu.err;
        ASSERT_EQ(msvcLines.size(), c.starts.size()) << msvc.out << msvc.err;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const auto& [gnuStart, msvcStart] = c.starts[i];
            ASSERT_EQ(gnuLines[i].rfind(gnuStart, 0), 0u) << gnuLines[i];
            ASSERT_EQ(msvcLines[i].rfind(msvcStart, 0), 0u) << msvcLines[i];
            // Only the frame differs: the text after it is the same.
            EXPECT_EQ(msvcLines[i].substr(msvcStart.size()), gnuLines[i].substr(gnuStart.size()));
        }
    }
}

// The form only picks how the lines look: what a run writes is the same.
TEST(CliDiagnosticsFormat, LeavesTheOutputsAlone) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    std::filesystem::create_directory(folder / "gnu");
    std::filesystem::create_directory(folder / "msvc");
    const std::map<std::string, std::string> date = {{"SOURCE_DATE_EPOCH", "1237112430"}};
    ASSERT_EQ(RunGen({"--cpp", "Config.csv", "gnu/Config"}, folder.path(), date).status, 0);
    ASSERT_EQ(RunGen({"--cpp", "--diagnostics-format=msvc", "Config.csv", "msvc/Config"}, folder.path(), date).status, 0);
    EXPECT_EQ(testing::ReadFileBytes(folder / "msvc/Config.cpp"), testing::ReadFileBytes(folder / "gnu/Config.cpp"));
    EXPECT_EQ(testing::ReadFileBytes(folder / "msvc/Config.h"), testing::ReadFileBytes(folder / "gnu/Config.h"));
}

#ifndef _WIN32
// A failure of the program itself, with no file at fault, names the program as its place.
TEST(CliDiagnosticsFormat, LostStandardOutputNamesTheProgram) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    const std::string err = folder / "err.txt";
    const std::string command = "cd '" + folder.path() + "' && '" + std::string(COLVANE_GEN_PATH) +
                                "' --diagnostics-format msvc --check Config.csv >/dev/full 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(testing::ReadFileBytes(err), "colvane-gen: error CV1002: standard output: No space left on device\n");
}
#endif

TEST(CliDiagnosticsFormat, AnotherFormIsAUsageError) {
    const auto result = RunGen({"--diagnostics-format", "vs", "Config.csv", "Out"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "colvane-gen: --diagnostics-format: expected gnu or msvc, not 'vs'\n"
              "Try 'colvane-gen --help' for more information.\n");
}

}  // namespace
}  // namespace colvane
