// colvane-gen's command line as GNU tools take it: prefixes, -d, "-" for the standard streams,
// and the arguments refused before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::CountLines;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::RunProgram;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};

constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n";

void ExpectUsageError(const testing::ProcessResult& result, const std::string& message) {
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.err, "colvane-gen: " + message + "\nTry 'colvane-gen --help' for more information.\n");
    EXPECT_EQ(result.out, "");
}

TEST(CliOptions, AUniquePrefixStandsForItsOptionAndAnAmbiguousOneIsNamed) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    const auto full = RunGen({"--tool", "mfc", "--cpp", "Config.csv", "Full"}, folder.path(), kBannerDate);
    ASSERT_EQ(full.status, 0) << full.err;
    // Operands and options in any order, as getopt_long takes them.
    const auto shortened = RunGen({"Config.csv", "--too=mfc", "Short", "--cp"}, folder.path(), kBannerDate);
    ASSERT_EQ(shortened.status, 0) << shortened.err;
    EXPECT_EQ(ReadFileBytes(folder / "Short.h"), ReadFileBytes(folder / "Full.h"));
    EXPECT_FALSE(fs::exists(folder / "Short.ini"));

    // The same words from glibc's getopt_long and from mingw-w64's (this test runs on both): the two
    // word an ambiguous prefix differently, and mingw-w64's gives one answer for a value missing
    // and a value not taken, where glibc's gives two; the program words all of them itself.
    ExpectUsageError(RunGen({"--c", "Config.csv", "Out"}, folder.path()),
                     "option '--c' is ambiguous: --class, --cpp, --check");
    ExpectUsageError(RunGen({"--in", "Config.csv", "Out"}, folder.path()),
                     "option '--in' is ambiguous: --ini-function, --input-encoding, --ini-encoding, --ini");
    ExpectUsageError(RunGen({"--ini=yes", "Config.csv", "Out"}, folder.path()), "--ini takes no value");
    ExpectUsageError(RunGen({"Config.csv", "Out", "--tool"}, folder.path()), "--tool needs a value");
    ExpectUsageError(RunGen({"Config.csv", "-d"}, folder.path()), "-d needs a value");
    ExpectUsageError(RunGen({"-q", "Config.csv", "Out"}, folder.path()), "unknown option '-q'");
    ExpectUsageError(RunGen({"Config.csv", "--output"}, folder.path()), "--output-dir needs a value");
    EXPECT_FALSE(fs::exists(folder / "Out.h"));

    for (const char* version : {"-V", "--vers"}) {
        const auto result = RunGen({version});
        EXPECT_EQ(result.status, 0) << version;
        EXPECT_EQ(result.out, "colvane-gen 1.2.0.0\n") << version;
    }
}

TEST(CliOptions, OutputDirNamesTheFilesAfterTheDefinitionsFileTitle) {
    TempFolder folder;
    fs::create_directory(folder / "defs");
    fs::create_directory(folder / "out");
    WriteFileBytes(folder / "defs/Config.csv", kDefinition);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-d", "out"}, std::vector<std::string>{"--output-dir=out/"}}) {
        std::vector<std::string> args = options;
        args.push_back("defs/Config.csv");
        const auto result = RunGen(args, folder.path(), kBannerDate);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"defs", "out"}));
        std::set<std::string> written;
        for (const auto& entry : fs::directory_iterator(folder / "out")) written.insert(entry.path().filename().string());
        EXPECT_EQ(written, (std::set<std::string>{"Config.h", "Config.cpp", "Config.ini"}));
    }
    const auto plain = RunGen({"--cpp", "defs/Config.csv", "Config"}, folder.path(), kBannerDate);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(ReadFileBytes(folder / "out/Config.h"), ReadFileBytes(folder / "Config.h"));

    ExpectUsageError(RunGen({"--depfile", "out/Config.d", "-", "Config"}, folder.path()),
                     "--depfile needs a DEFINITION file to name, not standard input");
    ExpectUsageError(RunGen({"-d", "out", "defs/Config.csv", "Other"}, folder.path()),
                     "give OUTPUT_BASE or -d DIR, not both");
    WriteFileBytes(folder / "abc", kDefinition);
    ExpectUsageError(RunGen({"-d", "out", "abc"}, folder.path()),
                     "'abc' gives no file title to name the files; give OUTPUT_BASE");
}

TEST(CliOptions, ADashReferenceGoesToStandardOutput) {
    TempFolder folder;
    const std::string definition = TestDataPath("golden/cli_reference/Config.csv");
    const auto result = RunGen({"--reference", "-", definition}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ReadFileBytes(TestDataPath("golden/cli_reference/Config.md")));
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // Beside generated files, and left out of the depfile, which names files only.
    const auto generated = RunGen({"--cpp", "--reference", "-", "--depfile", "Config.d", definition, "Config"},
                                  folder.path(), kBannerDate);
    ASSERT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out, result.out);
    EXPECT_EQ(ReadFileBytes(folder / "Config.d"), "Config.h Config.cpp: " + definition + "\n");
}

TEST(CliOptions, ADashDefinitionIsStandardInputAndTheClassNameMustBeGiven) {
#ifdef _WIN32
    GTEST_SKIP() << "feeds standard input through /bin/sh";
#endif
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    const auto fromFile = RunGen({"--cpp", "Config.csv", "FromFile"}, folder.path(), kBannerDate);
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const auto shell = [&](const std::string& command) {
        return RunProgram("/bin/sh", {"-c", std::string("exec ") + COLVANE_GEN_PATH + " " + command + " < Config.csv"},
                          folder.path(), kBannerDate);
    };
    const auto fromInput = shell("--cpp --class Config - FromInput");
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(ReadFileBytes(folder / "FromInput.h"), ReadFileBytes(folder / "FromFile.h"));
    EXPECT_EQ(ReadFileBytes(folder / "FromInput.cpp"), ReadFileBytes(folder / "FromFile.cpp"));

    const auto utf8 = shell("--cpp --input-encoding utf-8 --class Config - Utf8");
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(ReadFileBytes(folder / "Utf8.h"), ReadFileBytes(folder / "FromFile.h"));

    fs::create_directory(folder / "out");
    const auto intoDir = shell("--ini -d out --class Config -");
    ASSERT_EQ(intoDir.status, 0) << intoDir.err;
    EXPECT_TRUE(fs::exists(folder / "out/Config.ini"));

    const auto check = shell("--check --class Config -");
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "");

    const auto unnamed = shell("--cpp - Unnamed");
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, "-: error: gives no file title to name the class; give --class\n");
    EXPECT_FALSE(fs::exists(folder / "Unnamed.h"));
}

TEST(CliOptions, AClassNameThatIsNoIdentifierIsRefusedAndNothingIsWritten) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    for (const char* name : {"bad name", "2Config", "class", "my-class", "data.ini"}) {
        ExpectUsageError(RunGen({"--class", name, "Config.csv", "Out"}, folder.path()),
                         std::string("--class '") + name + "' is no C++ identifier");
    }
    WriteFileBytes(folder / "my conf.csv", kDefinition);
    const auto fromTitle = RunGen({"my conf.csv", "Out"}, folder.path());
    EXPECT_EQ(fromTitle.status, 1);
    EXPECT_EQ(fromTitle.err,
              "my conf.csv: error: the file title 'my conf' is no C++ identifier to name the class; give --class\n");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv", "my conf.csv"}));

    // Given a name, the file title does not matter; Korean names are CP949 letters.
    EXPECT_EQ(RunGen({"--cpp", "--class", "MyConf", "my conf.csv", "Out"}, folder.path()).status, 0);
#ifndef _WIN32
    EXPECT_EQ(RunGen({"--cpp", "--class", "_\xEC\x84\xA4\xEC\xA0\x95", "Config.csv", "Korean"}, folder.path()).status, 0);
#endif
}

TEST(CliOptions, AnOutputBaseThatNamesAFolderIsRefusedAndNothingIsWritten) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    fs::create_directory(folder / "outd");
    for (const std::string& base : {std::string("outd/"), std::string("outd"), folder.path()}) {
        const auto result = RunGen({"Config.csv", base}, folder.path());
        EXPECT_EQ(result.status, 2) << base;
        EXPECT_NE(result.err.find("OUTPUT_BASE '" + base + "' names a folder"), std::string::npos) << result.err;
        EXPECT_EQ(CountLines(result.err), 2u) << result.err;
        EXPECT_TRUE(fs::is_empty(folder / "outd")) << base;
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv", "outd"})) << base;
    }
}

}  // namespace
}  // namespace colvane

namespace colvane {
namespace {

// Each definition has one finding; a plain run prints it on stderr and writes the same bytes as
// a clean run of the same entries would; --strict makes it an error and writes nothing.
TEST(CliFindings, EveryRunWarnsAndStrictRefusesBeforeWriting) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string warning;  // after "Config.csv"
    };
    const std::string title = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + title + "1,Serial,Port,int,1,0,3,Port number,\r\n",
         ":1: warning: a UTF-8 byte-order mark starts the file"},
        {"type of the header only", title + "1,Serial,Port,CString,1,0,3,Port number,\r\n",
         ":2: warning: Type \"CString\" is known to the header only: ReadIni and SaveIni treat the entry as of no type"},
        {"repeated key", title + "1,Serial,Port,int,1,0,3,Port number,\r\n2,Serial,PORT,int,1,0,4,Again,\r\n",
         ":3: warning: "},
        {"empty file", "", ": warning: the file is empty: the definition gives no entries"},
        {"title only", title, ": warning: the file holds only its title line: the definition gives no entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteFileBytes(folder / "Config.csv", c.bytes);
        const auto check = RunGen({"--check", "Config.csv"}, folder.path());
        EXPECT_EQ(check.status, 0);
        ASSERT_EQ(CountLines(check.out), 1u) << check.out;
        EXPECT_EQ(check.out.rfind("Config.csv" + c.warning, 0), 0u) << check.out;

        const auto run = RunGen({"Config.csv", "Config"}, folder.path(), kBannerDate);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, check.out) << "the run's stderr holds what --check prints";
        EXPECT_TRUE(fs::exists(folder / "Config.h"));

        fs::create_directory(folder / "strict");
        const auto strict = RunGen({"--strict", "Config.csv", "strict/Config"}, folder.path(), kBannerDate);
        EXPECT_EQ(strict.status, 1);
        std::string error = check.out;
        error.replace(error.find(": warning: "), 11, ": error: ");
        EXPECT_EQ(strict.err, error + "Config.csv: error: 1 finding under --strict; nothing was written\n");
        EXPECT_TRUE(fs::is_empty(folder / "strict"));
    }
}

#ifndef _WIN32
// The error line is built as one, not edited from the warning: the path keeps its own text.
TEST(CliFindings, StrictLeavesAPathThatSpellsAWarningAlone) {
    TempFolder folder;
    const std::string name = "a: warning: b.csv";
    WriteFileBytes(folder / name, "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,integer,1,0,3,c,\r\n");
    const auto strict = RunGen({"--strict", "--class", "Config", name, "Config"}, folder.path(), kBannerDate);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err.rfind(name + ":2: error: Type \"integer\"", 0), 0u) << strict.err;
}
#endif

TEST(CliFindings, TheWarningsLeaveTheOutputBytesAsTheyWere) {
    TempFolder folder;
    const std::string definition = TestDataPath("golden/class_mfc/definition.csv");
    const auto run = RunGen({"--cpp", "--tool", "mfc", "--class", "Config", definition, "Config"}, folder.path(), kBannerDate);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(": warning: "), std::string::npos) << "the golden definition has findings";
    EXPECT_EQ(ReadFileBytes(folder / "Config.h"), ReadFileBytes(TestDataPath("golden/class_mfc/Config.h")));
    EXPECT_EQ(ReadFileBytes(folder / "Config.cpp"), ReadFileBytes(TestDataPath("golden/class_mfc/Config.cpp")));
}

}  // namespace
}  // namespace colvane
