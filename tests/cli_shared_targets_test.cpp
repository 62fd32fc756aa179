// colvane-gen against outputs that are its inputs or each other under another name, a dry run
// where nothing may be made, and names that a depfile or a message would otherwise let speak
// for themselves (a line end, a control byte).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "codegen/CppGeneration.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"
#include "platform/Failure.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr char kDefinition[] = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,1,0,3,x,\r\n";
constexpr char kIni[] = "[S]\r\nK=3\r\n";

// Every file the folder holds, with its bytes: what a refused run must leave as it was.
std::map<std::string, std::string> Contents(const TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Entries()) {
        if (!fs::is_directory(folder / name)) files[name] = ReadFileBytes(folder / name);
    }
    return files;
}

struct SameFile {
    const char* name;
    const char* prepare;  // "" for nothing, "hard" or "soft" for a second name of Config.ini as Alias.ini,
                          // "header" for Config.cpp a link to Config.h
    std::vector<std::string> args;
    const char* refused;  // the output the message names
};

class OutputsThatAreInputs : public ::testing::TestWithParam<SameFile> {};

TEST_P(OutputsThatAreInputs, AreRefusedBeforeAnythingIsWritten) {
    const SameFile& c = GetParam();
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    WriteFileBytes(folder / "Config.ini", kIni);
    WriteFileBytes(folder / "Config.h", "old header");
    const std::string prepare = c.prepare;
#ifdef _WIN32
    if (prepare == "soft" || prepare == "header") GTEST_SKIP() << "links need a privilege on Windows";
    if (prepare == "hard") {
        ASSERT_TRUE(CreateHardLinkA((folder / "Alias.ini").c_str(), (folder / "Config.ini").c_str(), nullptr));
    }
#else
    if (prepare == "hard") {
        ASSERT_EQ(link((folder / "Config.ini").c_str(), (folder / "Alias.ini").c_str()), 0);
    } else if (prepare == "soft") {
        ASSERT_EQ(symlink("Config.ini", (folder / "Alias.ini").c_str()), 0);
    } else if (prepare == "header") {
        ASSERT_EQ(symlink("Config.h", (folder / "Config.cpp").c_str()), 0);
    }
#endif
    const auto before = Contents(folder);
    const auto run = RunGen(c.args, folder.path());
    // --from-ini exits 2 where it could not do its work, as diff does; the rest 1.
    EXPECT_EQ(run.status, c.args.front() == "--from-ini" ? 2 : 1) << run.err;
    EXPECT_EQ(run.err.rfind(std::string(c.refused) + ": error: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(Contents(folder), before);
}

std::string SameFileName(const ::testing::TestParamInfo<SameFile>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    CliSharedTargets, OutputsThatAreInputs,
    ::testing::Values(
        SameFile{"FromIniOntoItsInput", "", {"--from-ini", "Config.ini", "-o", "Config.ini"}, "Config.ini"},
        SameFile{"FromIniOntoItsInputByAnotherSpelling", "", {"--from-ini", "Config.ini", "-o", "./Config.ini"}, "./Config.ini"},
        SameFile{"FromIniOntoAHardLinkOfItsInput", "hard", {"--from-ini", "Alias.ini", "-o", "Config.ini"}, "Config.ini"},
        SameFile{"FromIniThroughALinkToItsInput", "soft", {"--from-ini", "Config.ini", "-o", "Alias.ini"}, "Alias.ini"},
        SameFile{"IniOntoTheDefinition", "", {"--ini", "--class", "C", "Config.ini", "Config"}, "Config.ini"},
        SameFile{"ReferenceOntoTheDefinition", "", {"--reference", "Config.csv", "Config.csv"}, "Config.csv"},
        SameFile{"DepfileOntoTheDefinition", "", {"--cpp", "--depfile", "Config.csv", "Config.csv", "Out"}, "Config.csv"},
        SameFile{"HeaderAndSourceOneFile", "header", {"--cpp", "Config.csv", "Config"}, "Config.cpp"},
        SameFile{"ReferenceOntoTheIniFile", "", {"--reference", "Config.ini", "Config.csv", "Config"}, "Config.ini"}),
    SameFileName);

#ifndef _WIN32
// A dry run reads and prints, and makes no file at all, not even a lock: on a read-only file,
// and in a folder where nothing can be made (for root too), it works as anywhere else.
TEST(CliSharedTargets, ADryRunMakesNothingAndWorksOnReadOnlyFilesAndFolders) {
    for (const bool lockedFolder : {false, true}) {
        SCOPED_TRACE(lockedFolder ? "a folder that takes no new file" : "a read-only file");
        TempFolder folder;
        WriteFileBytes(folder / "Config.csv", kDefinition);
        WriteFileBytes(folder / "Config.ini", "[S]\r\nK=1\r\n");
        chmod((folder / "Config.ini").c_str(), 0444);
        const std::set<std::string> before = folder.Entries();
        if (lockedFolder && !testing::LockFolder(folder.path())) GTEST_SKIP() << "cannot make a folder refuse new files";
        const auto run = RunGen({"--ini", "--dry-run", "Config.csv", "Config"}, folder.path());
        EXPECT_EQ(run.status, 1) << run.err;  // a change to show
        EXPECT_NE(run.out.find("-K=1\r\n+K=3\r\n"), std::string::npos) << run.out;
        EXPECT_EQ(folder.Entries(), before);
        EXPECT_EQ(ReadFileBytes(folder / "Config.ini"), "[S]\r\nK=1\r\n");
    }
}

// A folder name that holds a recipe for Make: refused in the depfile before any output is
// written, and quoted in the message so that it cannot forge a line of its own.
TEST(CliSharedTargets, ANameMakeWouldReadAsARecipeIsRefusedInTheDepfile) {
    TempFolder folder;
    const std::string odd = "x\n\ttouch${IFS}PWNED\nZ=";
    ASSERT_EQ(mkdir((folder / odd).c_str(), 0755), 0);
    WriteFileBytes(folder / odd + "/Config.csv", kDefinition);
    const auto run = RunGen({"--cpp", "--depfile", "Config.d", odd + "/Config.csv", "Out"}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(testing::CountLines(run.err), 1u) << run.err;
    EXPECT_EQ(run.err.rfind(QuotedName(odd + "/Config.csv") + ": error: cannot be named in a depfile", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("'x'$'\\n\\t''touch${IFS}"), 0u) << run.err;
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{odd}));
    if (access("/usr/bin/make", X_OK) == 0) {
        // Escaped names reach Make as names: a space, "#" and "$" in a target.
        const std::string spaced = "my #1 $defs";
        ASSERT_EQ(mkdir((folder / spaced).c_str(), 0755), 0);
        WriteFileBytes(folder / spaced + "/Config.csv", kDefinition);
        const auto ok = RunGen({"--cpp", "--depfile", "Config.d", spaced + "/Config.csv", spaced + "/Out"}, folder.path());
        ASSERT_EQ(ok.status, 0) << ok.err;
        WriteFileBytes(folder / "Makefile", "include Config.d\nall: my\\ \\#1\\ $$defs/Out.h\n\t@echo built\n");
        const auto make = testing::RunProgram("/usr/bin/make", {"-q", "-s", "all"}, folder.path());
        EXPECT_NE(make.status, 2) << make.err;  // 2 is Make's own error: the depfile did not parse
        EXPECT_FALSE(fs::exists(folder / "PWNED"));
    }
}
#endif

// A missing definition whose name holds a line end: the message is one line, the name quoted
// as GNU tools quote it.
TEST(CliSharedTargets, ANameWithAControlByteIsQuotedInMessages) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names hold no control bytes";
#else
    TempFolder folder;
    const auto run = RunGen({"--check", "bad\nname\x1b[1m.csv"}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "'bad'$'\\n''name'$'\\033''[1m.csv': error: No such file or directory\n");
#endif
}

TEST(QuotedName, LeavesPlainNamesAndQuotesControlBytesForAShell) {
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {
        {"Config.csv", "Config.csv"},
        {"my config.csv", "my config.csv"},
        {"\xec\x84\xa4\xec\xa0\x95.csv", "\xec\x84\xa4\xec\xa0\x95.csv"},  // UTF-8 stays
        {"a\nb", "'a'$'\\n''b'"},
        {"\tx", "$'\\t''x'"},
        {"x\n", "'x'$'\\n'"},
        {"it's\n", "'it'\\''s'$'\\n'"},
        {std::string("a\x01\x7f" "b", 4), "'a'$'\\001\\177''b'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedName(c.name), c.shown) << c.shown;
}

// The window's runs go through the same passes, which refuse the definition as an output, and
// one file as both halves of the pair, themselves.
TEST(CliSharedTargets, ThePassesThemselvesRefuseTheDefinitionAsAnOutput) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.ini", kDefinition);  // a definition that has an INI file's name
    WriteFileBytes(folder / "Config.h", "old header");
    const Result<Definition> definition = Definition::Read(folder / "Config.ini");
    ASSERT_TRUE(definition);
    IniJob ini;
    ini.iniFile = folder / "Config.ini";
    const Result<void> iniResult = WriteIniFile(ini, *definition);
    ASSERT_FALSE(iniResult);
    EXPECT_NE(iniResult.failure().cause.find("an output may not replace an input"), std::string::npos);
    CppJob cpp;
    cpp.className = "Config";
    cpp.headerFile = folder / "Config.h";
    cpp.sourceFile = folder / "./Config.h";
    const Result<CppResult> cppResult = GenerateCpp(cpp, *definition);
    ASSERT_FALSE(cppResult);
    EXPECT_NE(cppResult.failure().cause.find("is the same file as"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(folder / "Config.ini"), kDefinition);
    EXPECT_EQ(ReadFileBytes(folder / "Config.h"), "old header");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.h", "Config.ini"}));
}

}  // namespace
}  // namespace colvane
