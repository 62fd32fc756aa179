// colvane-gen as a build would run it: exit codes, messages, the files it writes and leaves alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::BytesEqual;
using testing::CountLines;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

// 2009-03-15 10:20:30 UTC, the date of the hand-written headers.
const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};

// Three CR LF lines, a header and two entries. Port has Dim1 1 and gives the plain key Port; Baud
// has Dim1 2 and gives Baud_0 and Baud_1. Later tests search this text for ",3,Port" and "Port
// number" and hold the merged INI bytes it leads to, so a changed cell has to be carried into
// them.
constexpr std::string_view kSmallDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n"
    "2,Serial,Baud,long,2,0,9600,Baud rate,\r\n";

bool Exists(const std::string& path) { return fs::exists(path); }

// No definition is put into the folder, so a status of 2 also tells that the command line is
// judged before the definition is opened: a missing definition under good options gives 1, as the
// tests of CliErrors expect.
TEST(CliUsage, ErrorsPrintOneLineAndThePointerToHelpAndExitTwo) {
    // Rows about an option's value carry both paths too, so that a missing path can't be what is
    // refused. The bare "--tool" and "--templates" rows end where the value should follow.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"Config.csv"},
        {"Config.csv", "out", "extra"},
        {"--tool", "borland", "Config.csv", "out"},
        {"--tool"},
        {"--ini-function", "win32", "Config.csv", "out"},
        {"--templates", "fixed", "Config.csv", "out"},
        {"--templates"},
        {"--bogus", "Config.csv", "out"},
        {"-v", "Config.csv", "out"},
        {"--cpp=yes", "Config.csv", "out"},
        {"--check", "Config.csv", "out"},
        {"--check", "--cpp", "Config.csv"},
        {"--class", "", "Config.csv", "out"},
        {"--cpp", "--reference", "r.md", "Config.csv"},
        {"--input-encoding", "latin1", "Config.csv", "out"},
    };
    TempFolder folder;
    for (const auto& args : cases) {
        std::string shown;
        // Quotes keep an empty argument visible in a failure message: the row with an empty class
        // name starts '--class' ''.
        for (const auto& arg : args) shown += "'" + arg + "' ";
        const auto result = RunGen(args, folder.path());
        EXPECT_EQ(result.status, 2) << shown << result.err;
        // rfind with position 0 can match at the very start alone, so this is a test for a prefix;
        // the same form is used throughout.
        EXPECT_EQ(result.err.rfind("colvane-gen: ", 0), 0u) << shown << result.err;
        // The prefix, the count of two and the fixed last line together leave exactly one line for
        // the message itself.
        EXPECT_EQ(CountLines(result.err), 2u) << shown << result.err;
        EXPECT_TRUE(result.err.ends_with("\nTry 'colvane-gen --help' for more information.\n")) << shown << result.err;
        EXPECT_EQ(result.out, "") << shown;
    }
    // The rows share one folder and this looks once, after the last of them: a failure tells that
    // some row wrote a file, not which one.
    EXPECT_TRUE(fs::is_empty(folder.path())) << "a refused command line wrote a file";
}

TEST(CliUsage, HelpAndVersionGoToStdoutAndSucceed) {
    const auto help = RunGen({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: colvane-gen ", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    // A console 80 columns wide shows every line without wrapping it.
    std::size_t lineStart = 0;
    // Measures the bytes between line ends, the line end itself left out. With a first line of 10
    // bytes and a second of 79, end is 10, lineStart becomes 11, the next end is 90, and 90 - 11 =
    // 79 still passes.
    for (std::size_t end = help.out.find('\n'); end != std::string::npos; end = help.out.find('\n', lineStart)) {
        EXPECT_LE(end - lineStart, 79u) << help.out.substr(lineStart, end - lineStart);
        lineStart = end + 1;
    }
    // A single path is a usage error by itself, as the second row of the refused command lines
    // shows; -h has to win over it.
    const auto shortHelp = RunGen({"-h", "Config.csv"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);

    const auto version = RunGen({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so a new version number has to be entered here as well.
    EXPECT_EQ(version.out, "colvane-gen 1.2.0.0\n");
}

TEST(CliErrors, AnInvalidSourceDateEpochIsOneErrorLine) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    // "12x" and "1.5" begin with good digits, so a conversion that stops at the first other
    // character would let them through; "-5" is a whole number but lies before the epoch.
    for (const char* value : {"yesterday", "-5", "12x", "1.5"}) {
        const auto result = RunGen({"--cpp", "Config.csv", "Config"}, folder.path(), {{"SOURCE_DATE_EPOCH", value}});
        // The command line was right; the environment was not.
        EXPECT_EQ(result.status, 1) << value;
        // The message has to repeat the value, so that the user can see which setting was read.
        EXPECT_NE(result.err.find(value), std::string::npos) << result.err;
        EXPECT_EQ(CountLines(result.err), 1u) << result.err;
        EXPECT_FALSE(Exists(folder / "Config.h")) << value;
    }
}

TEST(CliUsage, AClassNameCp949CannotHoldIsRefused) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    // The four bytes after "Conf" are one UTF-8 character beyond U+FFFF, for which CP949 has no
    // code. The definition is there and the rest of the line is in order, so the name is what is
    // refused, and with 2, as a fault of the command line.
    const auto result = RunGen({"--cpp", "--class", "Conf\xF0\x9F\x98\x80", "Config.csv", "Config"}, folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_FALSE(Exists(folder / "Config.h"));
}

// A Korean file title names the class, as the README's 설정.csv does: the check finds nothing
// to say about it, --strict lets it through, and the class is written under that name.
TEST(CliGenerate, AKoreanFileTitleNamesTheClassUnderStrict) {
    TempFolder folder;
    const std::string name = "\xEC\x84\xA4\xEC\xA0\x95";  // 설정, as the file system spells it
    WriteFileBytes(folder / (name + ".csv"), kSmallDefinition);
    const auto check = RunGen({"--check", "--strict", name + ".csv"}, folder.path());
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out.find("identifier"), std::string::npos) << check.out;
    // Without --class the name is left to the title of the definition. The second name is the
    // output base, which is why the header is read back under the Korean name as well.
    const auto made = RunGen({"--strict", "--cpp", name + ".csv", name}, folder.path());
    EXPECT_EQ(made.status, 0) << made.err;
    // The class is T설정 in CP949.
    EXPECT_NE(ReadFileBytes(folder / (name + ".h")).find("class T\xBC\xB3\xC1\xA4"), std::string::npos);
}

TEST(CliErrors, AFolderGivenAsTheDefinitionIsRefused) {
    TempFolder folder;
    // The path exists but is no file, which must not be reported as a missing definition.
    fs::create_directory(folder / "Config.csv");
    // The element type is spelled out because a range-for can't deduce one from nested braces. The
    // two rows reach the definition by different outputs: the default ones and the reference.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"Config.csv", "Out"},
                                                 std::vector<std::string>{"--reference", "Out.md", "Config.csv"}}) {
        const auto result = RunGen(args, folder.path());
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(CountLines(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find("Config.csv: error: " + testing::FolderReason()), std::string::npos) << result.err;
        // The exact set of names is compared, so a leftover under any name, an empty Out.h for
        // instance, fails the test.
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv"})) << result.err;
    }
}

TEST(CliErrors, AMissingDefinitionIsOneLineNamingItAndWritesNothing) {
    struct Case {
        std::vector<std::string> options;
    };
    // The row without options asks for the header, the source and the INI file together. The last
    // one adds the comparison with existing outputs, which must not change how a missing
    // definition is reported.
    const Case cases[] = {{{"--cpp"}}, {{"--ini"}}, {{}}, {{"--cpp", "--if-changed"}}};
    for (const Case& c : cases) {
        // A new folder for each row lets the check for emptiness at the end speak for that row
        // alone.
        TempFolder folder;
        std::vector<std::string> args = c.options;
        args.push_back("Missing.csv");
        args.push_back("Config");
        const auto result = RunGen(args, folder.path());
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(CountLines(result.err), 1u) << result.err;
        // The definition is named as it was typed, without the folder the program ran in; only the
        // reason is worked out from the full path.
        EXPECT_NE(result.err.find("Missing.csv: error: " + testing::MissingPathReason(folder / "Missing.csv")), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_empty(folder.path())) << result.err;
    }
}

TEST(CliErrors, AMissingOutputFolderNamesTheFileItCouldNotWrite) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    // None of the three folders exists and the program is not to create them. The message compared
    // below repeats the path as typed, and being compared whole, it also leaves no room for a
    // second clause about the source.
    const auto result = RunGen({"--cpp", "Config.csv", "no/such/dir/Config"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(CountLines(result.err), 1u) << result.err;
    // The folder is what is missing, and a source that never existed was not "left as it was".
    EXPECT_EQ(result.err, "no/such/dir/Config.h: error: the folder no/such/dir/ does not exist\n");
}

TEST(CliErrors, AFailedHeaderNamesTheSourceLeftAsItWasOnlyWhenItExists) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    ASSERT_EQ(mkdir((folder / "out").c_str(), 0755), 0);
    // A folder under the header's name blocks the write whatever the user's rights are; a
    // read-only mode would not stop a test run as root. ASSERT, because without the obstacle the
    // runs below would simply succeed.
    ASSERT_EQ(mkdir((folder / "out/Config.h").c_str(), 0755), 0);  // no file can take its name
    // There is no Config.cpp yet, so the message must not speak of one.
    const auto before = RunGen({"--cpp", "Config.csv", "out/Config"}, folder.path());
    EXPECT_EQ(before.status, 1);
    EXPECT_EQ(before.err.find("was left as it was"), std::string::npos) << before.err;
    // The same command again, the one difference being that a source now exists and the message
    // has to mention it.
    WriteFileBytes(folder / "out/Config.cpp", "old source\r\n");
    const auto after = RunGen({"--cpp", "Config.csv", "out/Config"}, folder.path());
    EXPECT_EQ(after.status, 1);
    EXPECT_NE(after.err.find("; out/Config.cpp was left as it was\n"), std::string::npos) << after.err;
    // Holds the message to its word: the header is dealt with before the source, and its failure
    // must leave the old bytes in place.
    EXPECT_EQ(ReadFileBytes(folder / "out/Config.cpp"), "old source\r\n");
}

TEST(CliErrors, AConversionErrorNamesTheLineAndKeepsTheEarlierRows) {
    TempFolder folder;
    // Copied into the folder so that it can be given by its bare name: the messages then start
    // with "Bad.csv:" and not with the path of the test data.
    fs::copy_file(TestDataPath("golden/cli_conversion_error/Bad.csv"), folder / "Bad.csv");
    const auto result = RunGen({"--ini", "Bad.csv", "Bad"}, folder.path());
    EXPECT_EQ(result.status, 1);
    // The check's warning for the row comes first, then the error that stopped the run.
    EXPECT_EQ(CountLines(result.err), 2u) << result.err;
    EXPECT_EQ(result.err.rfind("Bad.csv:3: warning: Dim1 \"abc\" is rejected by the INI file writer", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("Bad.csv:3: error: 'abc' is not a valid integer value"), std::string::npos) << result.err;
    // Status 1 does not mean an empty result here: the rows before the faulty one have been
    // written and stay in the file.
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/cli_conversion_error/Bad.ini")),
                           ReadFileBytes(folder / "Bad.ini")));
}

TEST(CliIni, WritesTheWorkedExampleAndNothingElse) {
    TempFolder folder;
    fs::copy_file(TestDataPath("golden/cli_ini_worked_example/Config.csv"), folder / "Config.csv");
    const auto result = RunGen({"--ini", "Config.csv", "Config"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/cli_ini_worked_example/Config.ini")),
                           ReadFileBytes(folder / "Config.ini")));
    // --ini limits the run to the INI file; without an output option the header and the source
    // would be written too.
    EXPECT_FALSE(Exists(folder / "Config.h"));
    EXPECT_FALSE(Exists(folder / "Config.cpp"));
}

TEST(CliIni, MergesIntoAnExistingFileKeepingItsOtherEntries) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    WriteFileBytes(folder / "Config.ini", "[Other]\r\nKeep=me\r\n[Serial]\r\nPort=7\r\n");
    const auto result = RunGen({"--ini", "Config.csv", "Config"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    // Port goes from 7 to 3 on its own line, the two Baud keys follow at the end of [Serial], and
    // the companion sections come after the last line. [Other] is not in the definition and keeps
    // its place and its entry. Dim1 2 also numbers the explanations, giving "Baud rate_0" and
    // "Baud rate_1".
    EXPECT_TRUE(BytesEqual("[Other]\r\nKeep=me\r\n[Serial]\r\nPort=3\r\nBaud_0=9600\r\nBaud_1=9600\r\n"
                           "[Serial_EXPLAIN]\r\nPort=Port number\r\nBaud_0=Baud rate_0\r\nBaud_1=Baud rate_1\r\n"
                           "[Serial_DIVISION]\r\nPort=int\r\nBaud_0=long\r\nBaud_1=long\r\n",
                           ReadFileBytes(folder / "Config.ini")));
}

// An existing file with a byte-order mark is UTF-8: one note on stderr, verbose or not, and
// the entries go in as UTF-8.
TEST(CliIni, AUtf8FileIsNotedOnceAndGetsUtf8) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        TempFolder folder;
        WriteFileBytes(folder / "Config.csv", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n"
                                              "1,\xBC\xB3\xC1\xA4,Port,int,1,0,3,x,\n");  // 설정 in CP949
        // The mark and nothing more: the file has no lines, yet it exists and its encoding is
        // settled.
        WriteFileBytes(folder / "Config.ini", "\xEF\xBB\xBF");
        std::vector<std::string> args = {"--ini", "Config.csv", "Config"};
        if (verbose) args.insert(args.begin(), "--verbose");
        const auto result = RunGen(args, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        // A phrase is looked for instead of counting lines, as --verbose puts its log on stderr as
        // well.
        const std::string note = "UTF-8 byte-order mark";
        const std::size_t at = result.err.find(note);
        EXPECT_NE(at, std::string::npos) << result.err;
        // Goes on from just behind the first hit to find a second. If there was no first, npos + 1
        // wraps round to 0 and the search starts over, again without a hit, so the failure is
        // reported once, by the check above.
        EXPECT_EQ(result.err.find(note, at + 1), std::string::npos) << result.err;
        // The section name is converted from the definition's four CP949 bytes to six in UTF-8,
        // three to a syllable. The line ends are CR LF although those of the definition are LF.
        EXPECT_TRUE(BytesEqual("\xEF\xBB\xBF[\xEC\x84\xA4\xEC\xA0\x95]\r\nPort=3\r\n"
                               "[\xEC\x84\xA4\xEC\xA0\x95_EXPLAIN]\r\nPort=x\r\n"
                               "[\xEC\x84\xA4\xEC\xA0\x95_DIVISION]\r\nPort=int\r\n",
                               ReadFileBytes(folder / "Config.ini")));
    }
}

// One flavour of the class. The header is compared whole with its golden file, the source up to
// the end of its prologue.
struct CppCase {
    std::vector<std::string> options;
    // A folder, not a file: it holds definition.csv, the input, and Config.h, the header expected
    // for it.
    const char* headerGolden;
    // A file with the first part of the source; what follows it is the methods.
    const char* prologueGolden;
};

TEST(CliCpp, WritesBothFilesForEachFlavour) {
    // The first two rows share a header golden but not a prologue: --ini-function shows in the
    // source alone, and a run without options gives the same header as --tool vcl. The third row
    // also covers the form with "=".
    const CppCase cases[] = {
        {{}, "golden/header_vcl_config", "golden/source_prologue_vcl_profile/Config.cpp"},
        {{"--tool", "vcl", "--ini-function", "vcl"}, "golden/header_vcl_config",
         "golden/source_prologue_vcl_inifiles/Config.cpp"},
        {{"--tool=mfc"}, "golden/header_mfc_config", "golden/source_prologue_mfc/Config.cpp"},
    };
    for (const CppCase& c : cases) {
        TempFolder folder;
        std::vector<std::string> args = c.options;
        // Without --class the title of definition.csv would name the class, and the header could
        // not match its golden file.
        args.insert(args.end(), {"--cpp", "--class", "Config", TestDataPath(std::string(c.headerGolden) + "/definition.csv"),
                                 folder / "Config"});
        // The header carries a date, so the comparison needs the one the golden files were written
        // with.
        const auto result = RunGen(args, folder.path(), kBannerDate);
        ASSERT_EQ(result.status, 0) << c.headerGolden << ": " << result.err;
        // The worked example's cstring row is the check's one finding; the bytes stay as the goldens hold them.
        EXPECT_EQ(result.err, TestDataPath(std::string(c.headerGolden) + "/definition.csv") +
                                  ":6: warning: Type \"cstring\" is known to ReadIni and SaveIni only: the header "
                                  "declares \"Mode\" without a type\n");
        EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(std::string(c.headerGolden) + "/Config.h")),
                               ReadFileBytes(folder / "Config.h")));
        const std::string prologue = ReadFileBytes(TestDataPath(c.prologueGolden));
        const std::string source = ReadFileBytes(folder / "Config.cpp");
        // substr stops at the end of the string, so a source shorter than the prologue comes out
        // as a difference and not as an exception.
        EXPECT_TRUE(BytesEqual(prologue, source.substr(0, prologue.size()))) << c.prologueGolden;
        EXPECT_GT(source.size(), prologue.size()) << "no methods after the prologue";
        EXPECT_FALSE(Exists(folder / "Config.ini"));
    }
}

TEST(CliCpp, TheClassNameComesFromTheFileNameLessFourBytesInCp949) {
    TempFolder folder;
    // "설정.csv": the title is the UTF-8 name less ".csv", and goes into the class in CP949.
    const std::string name = testing::SystemFileName("\xEC\x84\xA4\xEC\xA0\x95.csv");
    WriteFileBytes(folder / name, kSmallDefinition);
    // The output base is "out" so that the class name can't have come from it.
    const auto result = RunGen({"--cpp", name, "out"}, folder.path(), kBannerDate);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string header = ReadFileBytes(folder / "out.h");
    // "설정.csv" is ten bytes in UTF-8. Less the four of ".csv" six are left, two syllables, which
    // become the four CP949 bytes after the T.
    EXPECT_NE(header.find(" Class Name    : T\xBC\xB3\xC1\xA4\r\n"), std::string::npos);
}

TEST(CliVerbose, LogLinesGoToStderrInUtf8OnlyWhenAsked) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    // No fixed date is needed here, as this run is judged by its silence and not by its files.
    const auto quiet = RunGen({"--cpp", "Config.csv", "Config"}, folder.path());
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");

    // 1237112430 is 37230 seconds into its day in UTC, that is 10:20:30, the time the log lines
    // below must show.
    const auto verbose = RunGen({"--verbose", "--cpp", "Config.csv", "Config"}, folder.path(), kBannerDate);
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    // Stamped from the banner clock; the first header result has no class prefix yet.
    EXPECT_NE(verbose.err.find("[10:20:30.000] cpp/h 파일 작성 시작\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("[10:20:30.000] .h 파일 작성 완료!!\n"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("[10:20:30.000] Config.cpp 작성 성공!!\n"), std::string::npos) << verbose.err;
}

using Clock = fs::file_time_type::clock;

// Outputs are set an hour back, so that a rewrite shows even on a coarse file system clock.
void AgeFiles(const std::vector<std::string>& paths) {
    // last_write_time throws for a path that doesn't exist, so this may be called only after a run
    // has made the files.
    for (const auto& path : paths) fs::last_write_time(path, Clock::now() - std::chrono::hours(1));
}

// One folder goes through several runs, each starting from the files the one before it left, so
// the steps can't be reordered.
TEST(CliIfChanged, LeavesUnchangedOutputsAloneAndRewritesChangedOnes) {
    TempFolder folder;
    const std::string h = folder / "Config.h";
    const std::string cpp = folder / "Config.cpp";
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    const std::vector<std::string> args = {"--cpp", "--if-changed", "Config.csv", "Config"};

    // The fixed date is part of the test: the header contains it, and the clock's own time could
    // make two runs differ without any change to the definition.
    ASSERT_EQ(RunGen(args, folder.path(), kBannerDate).status, 0);
    const std::string header = ReadFileBytes(h);
    const std::string source = ReadFileBytes(cpp);
    AgeFiles({h, cpp});
    // Read back instead of computed, because a file system may round the time it was given.
    const auto oldHeaderTime = fs::last_write_time(h);
    const auto oldSourceTime = fs::last_write_time(cpp);

    // The same definition, touched: nothing is rewritten.
    WriteFileBytes(folder / "Config.csv", kSmallDefinition);
    ASSERT_EQ(RunGen(args, folder.path(), kBannerDate).status, 0);
    EXPECT_EQ(fs::last_write_time(h), oldHeaderTime);
    EXPECT_EQ(fs::last_write_time(cpp), oldSourceTime);

    // A default goes into ReadIni only: the source is rewritten, the header is not.
    std::string changed(kSmallDefinition);
    // Both strings are 7 characters long. The pattern takes in the start of the next cell so that
    // it hits the Default cell of the Port row and no other 3.
    changed.replace(changed.find(",3,Port"), 7, ",4,Port");
    WriteFileBytes(folder / "Config.csv", changed);
    ASSERT_EQ(RunGen(args, folder.path(), kBannerDate).status, 0);
    EXPECT_EQ(fs::last_write_time(h), oldHeaderTime);
    EXPECT_NE(fs::last_write_time(cpp), oldSourceTime);
    // The time and the bytes are both checked: the header was left alone, and it was right to
    // leave it.
    EXPECT_EQ(ReadFileBytes(h), header);
    EXPECT_NE(ReadFileBytes(cpp), source);

    // A comment goes into both.
    AgeFiles({h, cpp});
    // Replaces 11 characters by 9 in the text already changed above. The default of 4 stays, which
    // makes the comment the one difference from the run before.
    changed.replace(changed.find("Port number"), 11, "Port name");
    WriteFileBytes(folder / "Config.csv", changed);
    ASSERT_EQ(RunGen(args, folder.path(), kBannerDate).status, 0);
    EXPECT_NE(fs::last_write_time(h), oldHeaderTime);
    EXPECT_NE(ReadFileBytes(h).find("Port name"), std::string::npos);

    // Without the option every run writes.
    AgeFiles({h, cpp});
    // Taken anew after the ageing, since the earlier reference time no longer applies. The
    // definition is the same as in the last run, so a new time can come only from the missing
    // option.
    const auto agedTime = fs::last_write_time(h);
    ASSERT_EQ(RunGen({"--cpp", "Config.csv", "Config"}, folder.path(), kBannerDate).status, 0);
    EXPECT_NE(fs::last_write_time(h), agedTime);
}

TEST(CliIfChanged, WritesTheSameBytesAsAPlainRunAndRestoresAMissingFile) {
    TempFolder plain;
    TempFolder checked;
    // Pointers, because a braced list of the folders themselves would hold copies.
    for (const TempFolder* folder : {&plain, &checked}) WriteFileBytes(*folder / "Config.csv", kSmallDefinition);
    ASSERT_EQ(RunGen({"--cpp", "Config.csv", "Config"}, plain.path(), kBannerDate).status, 0);
    // There is nothing to compare with yet, and a missing output counts as changed, so this first
    // run has to write both files.
    ASSERT_EQ(RunGen({"--cpp", "--if-changed", "Config.csv", "Config"}, checked.path(), kBannerDate).status, 0);
    for (const char* name : {"Config.h", "Config.cpp"})
        EXPECT_TRUE(BytesEqual(ReadFileBytes(plain / name), ReadFileBytes(checked / name))) << name;

    // Each output is judged by itself: the source is gone and must come back, while the header
    // beside it is up to date and must keep its aged time.
    fs::remove(checked / "Config.cpp");
    AgeFiles({checked / "Config.h"});
    const auto headerTime = fs::last_write_time(checked / "Config.h");
    ASSERT_EQ(RunGen({"--cpp", "--if-changed", "Config.csv", "Config"}, checked.path(), kBannerDate).status, 0);
    EXPECT_TRUE(BytesEqual(ReadFileBytes(plain / "Config.cpp"), ReadFileBytes(checked / "Config.cpp")));
    EXPECT_EQ(fs::last_write_time(checked / "Config.h"), headerTime);
}

TEST(CliDepfile, NamesEveryOutputAndTheDefinitionWithSpacesEscaped) {
    TempFolder folder;
    fs::create_directory(folder / "my defs");
    WriteFileBytes(folder / "my defs/Config.csv", kSmallDefinition);
    struct Case {
        std::vector<std::string> options;
        const char* expected;
    };
    const Case cases[] = {
        {{"--cpp"}, "out/Config.h out/Config.cpp: my\\ defs/Config.csv\n"},
        {{"--ini"}, "out/Config.ini: my\\ defs/Config.csv\n"},
        {{}, "out/Config.h out/Config.cpp out/Config.ini: my\\ defs/Config.csv\n"},
        {{"--cpp", "--reference", "out/Config.md"}, "out/Config.h out/Config.cpp out/Config.md: my\\ defs/Config.csv\n"},
    };
    // Made here because the program refuses an output folder that doesn't exist.
    fs::create_directory(folder / "out");
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        // The depfile is given among the outputs but isn't listed as a target in its own rule. Its
        // form is a make rule: outputs, a colon, the definition, with a backslash before a space
        // in a name.
        args.insert(args.end(), {"--depfile", "out/Config.d", "my defs/Config.csv", "out/Config"});
        const auto result = RunGen(args, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        // The rows write to the same depfile, and the exact comparison shows that each run
        // replaces the rule of the one before.
        EXPECT_EQ(ReadFileBytes(folder / "out/Config.d"), c.expected);
    }
}

TEST(CliReference, WritesTheEntryTableInUtf8) {
    TempFolder folder;
    // A reference by itself takes the definition and no output base; together with --cpp the base
    // is needed, as the refused command lines show.
    const auto result = RunGen({"--reference", folder / "Config.md", TestDataPath("golden/cli_reference/Config.csv")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/cli_reference/Config.md")), ReadFileBytes(folder / "Config.md")));
    // The reference alone writes nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(CliReference, AConversionErrorIsReportedWithItsLine) {
    TempFolder folder;
    // The same definition that leaves its earlier rows behind in an INI file. A reference is not
    // kept in part: after the error there must be no Bad.md.
    const auto result =
        RunGen({"--reference", folder / "Bad.md", TestDataPath("golden/cli_conversion_error/Bad.csv")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Bad.csv:3: error: 'abc' is not a valid integer value"), std::string::npos) << result.err;
    EXPECT_FALSE(Exists(folder / "Bad.md"));
}

}  // namespace
}  // namespace colvane
