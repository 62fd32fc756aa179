// colvane-gen against targets that are no plain writable file, links, keys the INI reader could
// never give back, and a standard output that cannot be written.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <functional>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n";

class OddTarget : public ::testing::Test {
protected:
    void SetUp() override { WriteFileBytes(Path("Config.csv"), std::string(kDefinition)); }
    std::string Path(const std::string& name) const { return folder / name; }
    testing::ProcessResult Gen(const std::vector<std::string>& args) { return RunGen(args, folder.path()); }

    TempFolder folder;
};

#ifndef _WIN32
// Each is refused before anything reads it (a FIFO would hang, /dev/zero would fill memory),
// and is still what it was.
TEST_F(OddTarget, NoRegularFileIsRefusedBeforeAnyRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* cause;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
         "not a regular file"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Path("Config.ini"));
        c.make(Path("Config.ini"));
        struct stat before {};
        ASSERT_EQ(lstat(Path("Config.ini").c_str(), &before), 0);
        const auto result = Gen({"--ini", "Config.csv", "Config"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "Config.ini: error: " + std::string(c.cause) + "\n");
        struct stat after {};
        ASSERT_EQ(lstat(Path("Config.ini").c_str(), &after), 0);
        EXPECT_EQ(before.st_mode, after.st_mode);
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv", "Config.ini"}));
    }
}

// Standard output a pipe, and the INI file a link to it: refused, not read until the pipe ends.
TEST_F(OddTarget, LinkToStandardOutputAsAPipeIsRefused) {
    ASSERT_EQ(symlink("/dev/stdout", Path("Config.ini").c_str()), 0);
    const std::string command = "cd '" + folder.path() + "' && ('" + std::string(COLVANE_GEN_PATH) +
                                "' --ini Config.csv Config 2>err.txt; echo $? >status.txt) | cat >out.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(Path("status.txt")), "1\n");
    EXPECT_EQ(ReadFileBytes(Path("err.txt")), "Config.ini: error: not a regular file\n");
    EXPECT_TRUE(fs::is_symlink(Path("Config.ini")));
}

// The permission bits protect the file from every user, root too; the class files alike.
TEST_F(OddTarget, ReadOnlyFileIsRefusedByItsModeBits) {
    for (const std::string name : {"Config.ini", "Config.h"}) {
        SCOPED_TRACE(name);
        WriteFileBytes(Path(name), "old");
        ASSERT_EQ(chmod(Path(name).c_str(), 0444), 0);
        const auto result = Gen({name == "Config.ini" ? "--ini" : "--cpp", "Config.csv", "Config"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(name + ": "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
        EXPECT_EQ(ReadFileBytes(Path(name)), "old");
        chmod(Path(name).c_str(), 0644);
        fs::remove(Path(name));
    }
}

// As the platform's writer does: the file the link names is made, and the link stays.
TEST_F(OddTarget, DanglingLinkMakesTheFileItNames) {
    fs::create_directory(Path("real"));
    ASSERT_EQ(symlink("real/Made.ini", Path("Config.ini").c_str()), 0);
    const auto result = Gen({"--ini", "Config.csv", "Config"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(Path("Config.ini")));
    EXPECT_EQ(ReadFileBytes(Path("real/Made.ini")).rfind("[Serial]\r\nPort=3\r\n", 0), 0u);
}

// Replacing the file splits its hard links; the run says so and goes on.
TEST_F(OddTarget, HardLinkedFileIsReplacedWithAWarning) {
    WriteFileBytes(Path("Config.ini"), "[Serial]\r\nPort=1\r\n");
    ASSERT_EQ(link(Path("Config.ini").c_str(), Path("Other.ini").c_str()), 0);
    const auto result = Gen({"--ini", "Config.csv", "Config"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Config.ini: warning: the INI file has 2 hard links; it is replaced by a new file, so its "
                          "other names keep the old content\n");
    EXPECT_EQ(ReadFileBytes(Path("Other.ini")), "[Serial]\r\nPort=1\r\n");
    EXPECT_EQ(ReadFileBytes(Path("Config.ini")).rfind("[Serial]\r\nPort=3\r\n", 0), 0u);
}

// A lost write to standard output is an error, as GNU tools hold it.
TEST_F(OddTarget, StandardOutputThatCannotBeWrittenFails) {
    const std::string gen = COLVANE_GEN_PATH;
    for (const std::string args : {"--help", "--version", "--check --class 2x Config.csv"}) {
        SCOPED_TRACE(args);
        const std::string err = Path("err.txt");
        const std::string command = "cd '" + folder.path() + "' && '" + gen + "' " + args + " >/dev/full 2>'" + err + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(ReadFileBytes(err), "colvane-gen: error: standard output: No space left on device\n");
    }
}
#endif

// Written, such a key would be added again on every run: the row is refused, naming its line,
// the file keeps its bytes, and --check calls it an error.
TEST_F(OddTarget, KeyTheReaderCannotFindAgainIsRefusedNamingTheRow) {
    WriteFileBytes(Path("Config.csv"), std::string(kDefinition) + "2,Serial,[Baud],int,1,0,9600,Baud rate,\r\n");
    WriteFileBytes(Path("Config.ini"), "[Serial]\r\nPort=1\r\n");
    const auto result = Gen({"--ini", "Config.csv", "Config"});
    EXPECT_EQ(result.status, 1);
    // The finding every run reports first, then the failure of the INI pass.
    EXPECT_EQ(result.err, "Config.csv:3: error: Key \"[Baud]\" starts with \"[\", which makes its INI line "
                          "a section header; the INI reader could never find it again, so --ini refuses the row\n"
                          "Config.csv:3: error: Key \"[Baud]\" starts with \"[\", which makes its INI line "
                          "a section header; the INI reader could never find it again\n");
    EXPECT_EQ(ReadFileBytes(Path("Config.ini")), "[Serial]\r\nPort=1\r\n");
    const auto check = Gen({"--check", "Config.csv"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "Config.csv:3: error: Key \"[Baud]\" starts with \"[\", which makes its INI line a section "
                         "header; the INI reader could never find it again, so --ini refuses the row\n");
}

}  // namespace
}  // namespace colvane
