// colvane-gen's command line as GNU tools take it: every parse in-process from a table (prefixes,
// -d, "-" for the standard streams, the arguments refused before anything is written) and the
// one exit status; as processes, what is about the process: its streams, exit codes and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli_process.h"
#include "definition/Flavour.h"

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

// SOURCE_DATE_EPOCH fixes the date a build tool writes into its output, so files generated at
// different moments can be compared by bytes. Runs whose generated files are not compared can do
// without it.
const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};

// The smallest clean definition: one entry and no findings, so a message or a failure in these
// tests comes from the command line under test.
constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n";

// A parse as one line: the mode, the flavour and what differs from the defaults, or the usage
// error's message.
std::string Shown(const Result<cli::Options>& parsed) {
    if (!parsed) return "usage: " + parsed.failure().cause;
    const cli::Options& o = *parsed;
    static const char* const modes[] = {"generate", "check", "validate", "from-ini", "help", "version"};
    std::string out = modes[static_cast<int>(o.mode)];
    out += o.flavour == Flavour::TIniFile ? " tinifile" : o.flavour == Flavour::Mfc ? " mfc" : " vcl";
    const std::pair<bool, const char*> flags[] = {
        {o.templates == TemplateSet::Mended, "mended"}, {o.cpp, "cpp"},       {o.ini, "ini"},
        {o.verbose, "verbose"},  {o.strict, "strict"},  {o.ifChanged, "if-changed"},
        {o.utf8Input, "utf-8"},  {o.dryRun, "dry-run"}, {o.noCompanions, "no-companions"}};
    for (const auto& [on, name] : flags)
        if (on) out += std::string(" ") + name;
    const std::pair<std::string, std::string> values[] = {
        {"class=", o.className.value_or("")}, {"cp949=", o.classNameCp949}, {"depfile=", o.depfile},
        {"reference=", o.reference},           {"definition=", o.definition}, {"dir=", o.outputDir},
        {"base=", o.outputBase},               {"ini=", o.iniFile},           {"output=", o.output}};
    for (const auto& [name, value] : values)
        if (!value.empty()) out += " " + name + value;
    return out;
}

struct ParseCase {
    std::vector<std::string> args;
    std::string shown;
};

// Every parse in-process, as getopt_long takes it: prefixes, operands in any order, -d, "-" for
// the standard streams, and every command line refused before anything is read or written.
TEST(CliOptions, EachCommandLineParsesToItsOptionsOrItsUsageError) {
    const ParseCase cases[] = {
        // Prefixes and operands in any order; the two selections give one flavour.
        {{"--tool", "mfc", "--cpp", "Config.csv", "Full"}, "generate mfc cpp definition=Config.csv base=Full"},
        {{"Config.csv", "--too=mfc", "Short", "--cp"}, "generate mfc cpp definition=Config.csv base=Short"},
        {{"Config.csv", "Out"}, "generate vcl cpp ini definition=Config.csv base=Out"},
        {{"--ini-function", "vcl", "Config.csv", "Out"}, "generate tinifile cpp ini definition=Config.csv base=Out"},
        {{"--ini-function=vcl", "--tool=mfc", "Config.csv", "Out"}, "generate mfc cpp ini definition=Config.csv base=Out"},
        {{"--templates", "mended", "--ini", "--verbose", "--if-changed", "--input-encoding", "utf-8", "--strict",
          "Config.csv", "Out"},
         "generate vcl mended ini verbose strict if-changed utf-8 definition=Config.csv base=Out"},
        {{"--ini", "--dry-run", "Config.csv", "Out"}, "generate vcl ini dry-run definition=Config.csv base=Out"},
        // The same words from glibc's getopt_long and from mingw-w64's (this test runs on both): the
        // two word an ambiguous prefix differently, and mingw-w64's gives one answer for a value
        // missing and a value not taken, where glibc's gives two; the program words all of them itself.
        {{"--c", "Config.csv", "Out"}, "usage: option '--c' is ambiguous: --class, --cpp, --check"},
        {{"--in", "Config.csv", "Out"}, "usage: option '--in' is ambiguous: --ini-function, --input-encoding, --ini-encoding, --ini"},
        {{"--ini=yes", "Config.csv", "Out"}, "usage: --ini takes no value"},
        {{"Config.csv", "Out", "--tool"}, "usage: --tool needs a value"},
        {{"Config.csv", "-d"}, "usage: -d needs a value"},
        {{"-q", "Config.csv", "Out"}, "usage: unknown option '-q'"},
        {{"Config.csv", "--output"}, "usage: --output-dir needs a value"},
        {{"--tool", "borland", "Config.csv", "Out"}, "usage: --tool: expected vcl or mfc, not 'borland'"},
        {{"--input-encoding", "latin1", "Config.csv", "Out"}, "usage: --input-encoding: expected cp949 or utf-8, not 'latin1'"},
        // Help and version win over everything else.
        {{"-V"}, "version vcl"},
        {{"--vers"}, "version vcl"},
        {{"-h", "Config.csv"}, "help vcl"},
        // -d names the files after the definition's file title; standard input has none.
        {{"-d", "out", "defs/Config.csv"}, "generate vcl cpp ini definition=defs/Config.csv dir=out base=out/Config"},
        {{"--output-dir=out/", "defs/Config.csv"}, "generate vcl cpp ini definition=defs/Config.csv dir=out/ base=out/Config"},
        {{"--ini", "-d", "out", "--class", "Config", "-"},
         "generate vcl ini class=Config cp949=Config definition=- dir=out base=out/Config"},
        {{"--depfile", "out/Config.d", "-", "Config"}, "usage: --depfile needs a DEFINITION file to name, not standard input"},
        {{"-d", "out", "defs/Config.csv", "Other"}, "usage: give OUTPUT_BASE or -d DIR, not both"},
        {{"-d", "out", "abc"}, "usage: 'abc' gives no file title to name the files; give OUTPUT_BASE"},
        // A class name must name the class; the check takes any name CP949 holds, and reports it.
        {{"--class", "bad name", "Config.csv", "Out"}, "usage: --class 'bad name' is no C++ identifier"},
        {{"--class", "2Config", "Config.csv", "Out"}, "usage: --class '2Config' is no C++ identifier"},
        {{"--class", "class", "Config.csv", "Out"}, "usage: --class 'class' is no C++ identifier"},
        {{"--class", "my-class", "Config.csv", "Out"}, "usage: --class 'my-class' is no C++ identifier"},
        {{"--class", "data.ini", "Config.csv", "Out"}, "usage: --class 'data.ini' is no C++ identifier"},
        {{"--class", "Conf\xF0\x9F\x98\x80", "Config.csv", "Out"},
         "usage: --class 'Conf\xF0\x9F\x98\x80' has a character CP949 cannot represent"},
        {{"--cpp", "--class", "MyConf", "my conf.csv", "Out"}, "generate vcl cpp class=MyConf cp949=MyConf definition=my conf.csv base=Out"},
        // Korean names are CP949 letters.
        {{"--cpp", "--class", "_\xEC\x84\xA4\xEC\xA0\x95", "Config.csv", "Korean"},
         "generate vcl cpp class=_\xEC\x84\xA4\xEC\xA0\x95 cp949=_\xBC\xB3\xC1\xA4 definition=Config.csv base=Korean"},
        {{"--check", "--class", "2Config", "Config.csv"}, "check vcl class=2Config cp949=2Config definition=Config.csv"},
        {{"--check", "--class", "\xF0\x9F\x98\x80", "Config.csv"},
         "usage: --class '\xF0\x9F\x98\x80' has a character CP949 cannot represent"},
        {{"--class", "", "Config.csv", "Out"}, "usage: --class needs a name"},
        // The reference alone names no class.
        {{"--reference", "-", "--class", "\xF0\x9F\x98\x80", "Config.csv"},
         "generate vcl class=\xF0\x9F\x98\x80 reference=- definition=Config.csv"},
        // An OUTPUT_BASE that ends in a separator names a folder.
        {{"Config.csv", "outd/"}, "usage: OUTPUT_BASE 'outd/' names a folder; give a base such as 'outd/Config', or -d DIR"},
        {{"Config.csv", ""}, "usage: OUTPUT_BASE is empty"},
        // What each run takes.
        {{}, "usage: missing DEFINITION and OUTPUT_BASE"},
        {{"Config.csv"}, "usage: missing OUTPUT_BASE"},
        {{"Config.csv", "out", "extra"}, "usage: too many arguments: 'extra'"},
        {{"--cpp", "--reference", "r.md", "Config.csv"}, "usage: --cpp, --ini, --ini-encoding and --depfile need an OUTPUT_BASE"},
        {{"--depfile", "-", "Config.csv", "Out"}, "usage: --depfile needs a file name, not -"},
        {{"--check", "--validate", "Config.csv"}, "usage: --check, --validate and --from-ini are separate runs"},
        {{"--check", "Config.csv", "out"}, "usage: --check takes one DEFINITION"},
        {{"--check", "--cpp", "Config.csv"}, "usage: --check takes no output options"},
        {{"--validate", "--strict", "--tool", "mfc", "Config.csv", "Config.ini"},
         "validate mfc strict definition=Config.csv ini=Config.ini"},
        {{"--validate", "Config.csv"}, "usage: --validate takes DEFINITION and FILE.ini"},
        {{"--validate", "--ini", "Config.csv", "Config.ini"}, "usage: --validate takes no output options"},
        {{"--from-ini", "--ini-function", "vcl", "-o", "New.csv", "Config.ini"}, "from-ini tinifile ini=Config.ini output=New.csv"},
        {{"--from-ini", "--strict", "Config.ini"}, "usage: --from-ini takes only --tool, --ini-function and -o"},
        {{"--from-ini", "-d", "out", "Config.ini"}, "usage: --from-ini takes no output options but -o"},
        {{"-o", "New.csv", "Config.csv", "Out"}, "usage: -o goes with --from-ini"},
        {{"--dry-run", "Config.csv", "Out"}, "usage: --dry-run goes with --ini alone, and writes no --cpp, --reference or --depfile"},
        {{"--ini", "--dry-run", "--depfile", "d", "Config.csv", "Out"},
         "usage: --dry-run goes with --ini alone, and writes no --cpp, --reference or --depfile"},
        // The companions are left out of what --ini writes and of what --validate expects.
        {{"--ini", "--no-companions", "Config.csv", "Out"}, "generate vcl ini no-companions definition=Config.csv base=Out"},
        {{"--no-companions", "Config.csv", "Out"}, "generate vcl cpp ini no-companions definition=Config.csv base=Out"},
        {{"--ini", "--dry-run", "--no-co", "Config.csv", "Out"},
         "generate vcl ini dry-run no-companions definition=Config.csv base=Out"},
        {{"--validate", "--no-companions", "Config.csv", "Config.ini"},
         "validate vcl no-companions definition=Config.csv ini=Config.ini"},
        {{"--cpp", "--no-companions", "Config.csv", "Out"}, "usage: --no-companions goes with --ini or --validate"},
        {{"--check", "--no-companions", "Config.csv"}, "usage: --no-companions goes with --ini or --validate"},
        {{"--from-ini", "--no-companions", "Config.ini"}, "usage: --no-companions goes with --ini or --validate"},
        {{"--no-companions=yes", "Config.csv", "Out"}, "usage: --no-companions takes no value"},
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += "'" + arg + "' ";
        EXPECT_EQ(Shown(cli::ParseOptions(c.args)), c.shown) << shown;
    }
}

// A base that names a folder on the disk is refused as a base that ends in a separator is.
TEST(CliOptions, AnOutputBaseThatNamesAFolderIsRefused) {
    TempFolder folder;
    fs::create_directory(folder / "outd");
    for (const std::string& base : {folder / "outd", folder.path()}) {
        EXPECT_EQ(Shown(cli::ParseOptions({"Config.csv", base})),
                  "usage: OUTPUT_BASE '" + base + "' names a folder; give a base such as '" + base + "/Config', or -d DIR");
    }
    EXPECT_EQ(Shown(cli::ParseOptions({"Config.csv", folder / "outd/Config"})),
              "generate vcl cpp ini definition=Config.csv base=" + (folder / "outd/Config"));
}

// The one place that picks the exit status: 1 is a finding, a change or an error found where
// the run looks for one, so a run that could not be done exits 2 there, as diff does.
TEST(CliOptions, TheExitStatusFollowsTheOutcomeAndWhereOneIsAResult) {
    const Failure failed{.file = "x", .cause = "failed"};
    struct Case {
        std::vector<std::string> args;
        int clean, found, failure;
    };
    const Case cases[] = {
        {{"Config.csv", "Out"}, 0, 1, 1},
        {{"--check", "Config.csv"}, 0, 1, 1},
        {{"--ini", "--dry-run", "Config.csv", "Out"}, 0, 1, 2},
        {{"--validate", "Config.csv", "Config.ini"}, 0, 1, 2},
        {{"--from-ini", "Config.ini"}, 0, 1, 2},
        {{"--help"}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const Result<cli::Options> options = cli::ParseOptions(c.args);
        ASSERT_TRUE(testing::Done(options)) << c.args.front();
        EXPECT_EQ(cli::ExitStatus(options, cli::Outcome::Clean), c.clean) << c.args.front();
        EXPECT_EQ(cli::ExitStatus(options, cli::Outcome::Found), c.found) << c.args.front();
        EXPECT_EQ(cli::ExitStatus(options, failed), c.failure) << c.args.front();
    }
    const Result<cli::Options> usage = cli::ParseOptions({"--bogus"});
    ASSERT_FALSE(usage);
    EXPECT_EQ(cli::ExitStatus(usage, cli::Outcome::Clean), 2);
}

// The process around a refused command line: one line with the program's name, the pointer to
// --help, exit 2, nothing on stdout and nothing written.
TEST(CliOptions, AUsageErrorExitsTwoWithItsLineAndThePointerToHelp) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    const auto result = RunGen({"--c", "Config.csv", "Out"}, folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.err, "colvane-gen: option '--c' is ambiguous: --class, --cpp, --check\n"
                          "Try 'colvane-gen --help' for more information.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv"}));
}

TEST(CliOptions, OutputDirWritesTheThreeFilesIntoItNamedAfterTheTitle) {
    TempFolder folder;
    fs::create_directory(folder / "defs");
    fs::create_directory(folder / "out");
    WriteFileBytes(folder / "defs/Config.csv", kDefinition);
    const auto result = RunGen({"-d", "out", "defs/Config.csv"}, folder.path(), kBannerDate);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"defs", "out"}));
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "out")) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"Config.h", "Config.cpp", "Config.ini"}));
}

// The file title names the class unless --class does: then the title does not matter.
TEST(CliOptions, AFileTitleThatIsNoIdentifierFailsTheRunUnlessAClassIsGiven) {
    TempFolder folder;
    WriteFileBytes(folder / "my conf.csv", kDefinition);
    const auto fromTitle = RunGen({"my conf.csv", "Out"}, folder.path());
    EXPECT_EQ(fromTitle.status, 1);
    EXPECT_EQ(fromTitle.err,
              "my conf.csv: error: the file title 'my conf' is no C++ identifier to name the class; give --class\n");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"my conf.csv"}));
    const auto named = RunGen({"--cpp", "--class", "MyConf", "my conf.csv", "Out"}, folder.path());
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"my conf.csv", "Out.h", "Out.cpp"}));
}

TEST(CliOptions, ADashReferenceGoesToStandardOutput) {
    TempFolder folder;
    const std::string definition = TestDataPath("golden/cli_reference/Config.csv");
    const auto result = RunGen({"--reference", "-", definition}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ReadFileBytes(TestDataPath("golden/cli_reference/Config.md")));
    // The folder was empty before, so this also shows that no file called "-" was made.
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // Beside generated files, and left out of the depfile, which names files only.
    const auto generated = RunGen({"--cpp", "--reference", "-", "--depfile", "Config.d", definition, "Config"},
                                  folder.path(), kBannerDate);
    ASSERT_EQ(generated.status, 0) << generated.err;
    // Generating files adds nothing to standard output, so the reference can still be piped on.
    EXPECT_EQ(generated.out, result.out);
    // The targets are the two files --cpp makes, and the definition stands as it was passed, with
    // its full path.
    EXPECT_EQ(ReadFileBytes(folder / "Config.d"), "Config.h Config.cpp: " + definition + "\n");
}

TEST(CliOptions, ADashDefinitionIsStandardInputAndTheClassNameMustBeGiven) {
#ifdef _WIN32
    GTEST_SKIP() << "feeds standard input through /bin/sh";
#endif
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kDefinition);
    // The reference for the runs below. Its class name, Config, comes from the file title, which
    // standard input cannot supply.
    const auto fromFile = RunGen({"--cpp", "Config.csv", "FromFile"}, folder.path(), kBannerDate);
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    // RunProgram has no way to feed standard input, so the shell redirects it. With exec the tool
    // takes the shell's place and its exit status comes back directly. The command goes in
    // unquoted, so its words must need no quoting.
    const auto shell = [&](const std::string& command) {
        return RunProgram("/bin/sh", {"-c", std::string("exec ") + COLVANE_GEN_PATH + " " + command + " < Config.csv"},
                          folder.path(), kBannerDate);
    };
    // --class repeats the name the title gave in the first run; with another name the files could
    // not be equal.
    const auto fromInput = shell("--cpp --class Config - FromInput");
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(ReadFileBytes(folder / "FromInput.h"), ReadFileBytes(folder / "FromFile.h"));
    // Equal bytes under different bases also show that the source file does not carry the output
    // base.
    EXPECT_EQ(ReadFileBytes(folder / "FromInput.cpp"), ReadFileBytes(folder / "FromFile.cpp"));

    // The definition is plain ASCII, which reads the same in UTF-8, so the option must not change
    // the header.
    const auto utf8 = shell("--cpp --input-encoding utf-8 --class Config - Utf8");
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(ReadFileBytes(folder / "Utf8.h"), ReadFileBytes(folder / "FromFile.h"));

    fs::create_directory(folder / "out");
    // With no title to use, -d names the file after the class: out/Config.ini.
    const auto intoDir = shell("--ini -d out --class Config -");
    ASSERT_EQ(intoDir.status, 0) << intoDir.err;
    EXPECT_TRUE(fs::exists(folder / "out/Config.ini"));

    const auto check = shell("--check --class Config -");
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "");

    const auto unnamed = shell("--cpp - Unnamed");
    // The command line itself is well formed, so this counts as a failure of the definition:
    // status 1, the message led by its name "-", and no hint to try --help.
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_EQ(unnamed.err, "-: error: gives no file title to name the class; give --class\n");
    EXPECT_FALSE(fs::exists(folder / "Unnamed.h"));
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
    // The class is named because the title of definition.csv would give another name than the
    // golden files have.
    const auto run = RunGen({"--cpp", "--tool", "mfc", "--class", "Config", definition, "Config"}, folder.path(), kBannerDate);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without a finding in this definition the comparisons below would show nothing about
    // warnings.
    EXPECT_NE(run.err.find(": warning: "), std::string::npos) << "the golden definition has findings";
    EXPECT_EQ(ReadFileBytes(folder / "Config.h"), ReadFileBytes(TestDataPath("golden/class_mfc/Config.h")));
    EXPECT_EQ(ReadFileBytes(folder / "Config.cpp"), ReadFileBytes(TestDataPath("golden/class_mfc/Config.cpp")));
}

}  // namespace
}  // namespace colvane
