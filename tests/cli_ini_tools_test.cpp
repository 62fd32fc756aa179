// colvane-gen --validate, --ini --dry-run and --from-ini as scripts run them: exit statuses,
// what they print and that they leave every file as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

// Both paths lie in the test data folder and the two files form a pair: --from-ini on the INI must
// print this definition byte for byte. The tests also search them for literal text such as
// "Baud_1=9600", "Port=3" and ",3,Port number", so an edit of either file has to keep those.
const std::string kGoldenDefinition = "golden/ini_worked_example/definition.csv";
const std::string kGoldenIni = "golden/ini_worked_example/Config.ini";

// The folder holds a copy of the worked example: Config.csv and Config.ini.
struct Example {
    Example() {
        WriteFileBytes(folder / "Config.csv", ReadFileBytes(TestDataPath(kGoldenDefinition)));
        WriteFileBytes(folder / "Config.ini", ReadFileBytes(TestDataPath(kGoldenIni)));
        // Comes after the writes, because writing the INI file would set its time to the present
        // again.
        Age(folder / "Config.ini");
    }
    // Set back an hour, and read back as the file system keeps it (Windows in 100 ns steps).
    void Age(const std::string& path) {
        // An hour is far more than a clock tick, so a rewrite with the very same bytes still shows
        // as a changed time.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        aged = fs::last_write_time(path);
    }
    // The INI file and the folder exactly as they were.
    void ExpectUntouched(const std::string& bytes) const {
        // The caller passes the bytes it last wrote, and must have called Age after that write.
        EXPECT_EQ(ReadFileBytes(folder / "Config.ini"), bytes);
        EXPECT_EQ(fs::last_write_time(folder / "Config.ini"), aged);
        // The exact listing catches a temporary or backup file left behind. A test that adds files
        // of its own has to call this before it does so.
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv", "Config.ini"}));
    }
    TempFolder folder;
    fs::file_time_type aged;
};

TEST(CliValidate, ExitsByWhatItFindsAndNeverChangesTheFile) {
    Example example;
    // These runs get no working folder, so the paths are given in full, and the expected messages
    // start with ini just as it was passed.
    const std::string csv = example.folder / "Config.csv";
    const std::string ini = example.folder / "Config.ini";
    const auto clean = RunGen({"--validate", "--strict", csv, ini});
    EXPECT_EQ(clean.status, 0) << clean.err;
    // The summary goes to standard error even when there is nothing to report; standard output
    // stays empty.
    EXPECT_EQ(clean.err, ini + ": 0 errors, 0 warnings\n");
    EXPECT_EQ(clean.out, "");

    // A typing error in a key: a warning, which only --strict makes a failure.
    std::string typo = ReadFileBytes(TestDataPath(kGoldenIni));
    // The digit 1 becomes the letter l, and both texts are 11 characters long, so no other byte
    // moves. If the golden file lost this key, find would give npos and replace would throw.
    typo.replace(typo.find("Baud_1=9600"), 11, "Baud_l=9600");
    WriteFileBytes(ini, typo);
    example.Age(ini);
    const auto warned = RunGen({"--validate", csv, ini});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_EQ(warned.err,
              ini + ":1: warning: array 'Baud' lacks 1 of its 2 elements ('Baud_1'); the class reads the default '9600' for it\n" +
                  ini + ":4: warning: key 'Baud_l' is not in the definition of [Serial]; did you mean 'Baud_0'?\n" +
                  ini + ": 0 errors, 2 warnings\n");
    EXPECT_EQ(RunGen({"--validate", "--strict", csv, ini}).status, 1);

    // A value the class would not read as its type: an error.
    std::string wrong = typo;
    // Starts from the text with the typing error, so its two warnings stay and the summary must
    // read 1 error, 2 warnings.
    wrong.replace(wrong.find("Port=3"), 6, "Port=three");
    WriteFileBytes(ini, wrong);
    example.Age(ini);
    const auto failed = RunGen({"--validate", "--tool", "vcl", "--ini-function", "vcl", csv, ini});
    // An error fails the run without --strict, unlike the warnings above.
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(ini + ":2: error: integer entry 'Port' (Type 'int') holds 'three', which is not an "
                                    "integer it reads; ReadInteger gives the default 3 instead\n"),
              std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find(ini + ": 1 error, 2 warnings\n"), std::string::npos) << failed.err;
    // Bytes and time are those set just before the last run; the listing also shows files that
    // earlier runs would have left.
    example.ExpectUntouched(wrong);
}

TEST(CliValidate, TroubleExitsTwo) {
    Example example;
    const std::string csv = example.folder / "Config.csv";
    // Status 2 keeps trouble apart from findings, which give 1. The four runs are a missing INI
    // file, a missing definition, a missing operand and two modes at once.
    EXPECT_EQ(RunGen({"--validate", csv, example.folder / "Missing.ini"}).status, 2);
    EXPECT_EQ(RunGen({"--validate", example.folder / "Missing.csv", example.folder / "Config.ini"}).status, 2);
    EXPECT_EQ(RunGen({"--validate", csv}).status, 2);
    EXPECT_EQ(RunGen({"--validate", "--ini", csv, example.folder / "Config.ini"}).status, 2);
    WriteFileBytes(example.folder / "Bad.csv", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,x,0,1,c,\r\n");
    const auto bad = RunGen({"--validate", example.folder / "Bad.csv", example.folder / "Config.ini"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("Bad.csv:2: error: 'x' is not a valid integer value"), std::string::npos) << bad.err;
}

TEST(CliDryRun, PrintsTheMergeAsADiffAndWritesNothing) {
    Example example;
    const std::string before = ReadFileBytes(example.folder / "Config.ini");
    std::string definition = ReadFileBytes(example.folder / "Config.csv");
    // The 14 characters take in the comma before and the text after, so the Default column is
    // changed and not some other 3.
    definition.replace(definition.find(",3,Port number"), 14, ",4,Port number");
    WriteFileBytes(example.folder / "Config.csv", definition);

    // Running inside the folder keeps the names short, and they appear in the diff's heading as
    // given.
    const auto changed = RunGen({"--ini", "--dry-run", "--tool", "mfc", "Config.csv", "Config"}, example.folder.path());
    // As with diff, 1 says that there are differences, not that the run went wrong.
    EXPECT_EQ(changed.status, 1) << changed.err;
    EXPECT_EQ(changed.out,
              "--- Config.ini\n+++ Config.ini\n@@ -1,5 +1,5 @@\n [Serial]\r\n-Port=3\r\n+Port=4\r\n Baud_0=9600\r\n"
              " Baud_1=9600\r\n [Serial_EXPLAIN]\r\n");
    example.ExpectUntouched(before);

    // Once merged, the dry run has nothing to show; the options of --ini are taken as ever.
    ASSERT_EQ(RunGen({"--ini", "Config.csv", "Config"}, example.folder.path()).status, 0);
    // The merge above really wrote Port=4, so both sides are now equal. Not even --verbose may put
    // text on standard output, which a script would take for a diff.
    const auto same = RunGen({"--ini", "--dry-run", "--if-changed", "--verbose", "--class", "Other", "--templates", "mended",
                              "Config.csv", "Config"},
                             example.folder.path());
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // A file that does not exist yet is not made.
    const auto fresh = RunGen({"--ini", "--dry-run", "Config.csv", "New"}, example.folder.path());
    // Making the file would be a change, so the status is 1 as for a differing file.
    EXPECT_EQ(fresh.status, 1);
    // The old side is empty, hence -0,0, and 27 lines would be added. Searching back from position
    // 0 can match at the start alone, so this tests a prefix.
    EXPECT_EQ(fresh.out.rfind("--- New.ini\n+++ New.ini\n@@ -0,0 +1,27 @@\n+[Serial]\r\n", 0), 0u) << fresh.out;
    EXPECT_FALSE(fs::exists(example.folder / "New.ini"));
}

TEST(CliDryRun, TroubleExitsTwoAndUsageIsChecked) {
    Example example;
    EXPECT_EQ(RunGen({"--ini", "--dry-run", "Missing.csv", "Config"}, example.folder.path()).status, 2);
    WriteFileBytes(example.folder / "Bad.csv", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,x,0,1,c,\r\n");
    EXPECT_EQ(RunGen({"--ini", "--dry-run", "Bad.csv", "Config"}, example.folder.path()).status, 2);
    // The three lists are --dry-run without --ini, with a second output kind, and with a depfile;
    // one message answers them all.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--dry-run", "Config.csv", "Config"},
             {"--cpp", "--ini", "--dry-run", "Config.csv", "Config"},
             {"--ini", "--dry-run", "--depfile", "Config.d", "Config.csv", "Config"}}) {
        const auto usage = RunGen(args, example.folder.path());
        EXPECT_EQ(usage.status, 2);
        EXPECT_NE(usage.err.find("--dry-run goes with --ini alone"), std::string::npos) << usage.err;
    }
    EXPECT_FALSE(fs::exists(example.folder / "Bad.ini"));
}

TEST(CliDryRun, ARejectedSizeShowsTheRowsBeforeItThenFails) {
    Example example;
    // Row 1 is good and row 2 has an x for Dim1, so the failure comes after a row has already been
    // taken.
    WriteFileBytes(example.folder / "Late.csv",
                   "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,A,int,1,0,1,c,\r\n2,S,B,int,x,0,2,d,\r\n");
    const auto run = RunGen({"--ini", "--dry-run", "Late.csv", "Late"}, example.folder.path());
    // A diff was printed, yet the status is 2, so a script cannot mistake the partial diff for a
    // complete one that ended with 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.rfind("--- Late.ini\n+++ Late.ini\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("+A=1\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Late.csv:3"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(example.folder / "Late.ini"));
}

TEST(CliFromIni, GivesADefinitionThatWritesTheFileAgain) {
    Example example;
    const auto printed = RunGen({"--from-ini", "Config.ini"}, example.folder.path());
    EXPECT_EQ(printed.status, 0) << printed.err;
    // The comparison is by bytes, so line ends and column order count as well.
    EXPECT_EQ(printed.out, ReadFileBytes(TestDataPath(kGoldenDefinition)));
    EXPECT_EQ(printed.err, "");

    ASSERT_EQ(RunGen({"--from-ini", "Config.ini", "-o", "Again.csv"}, example.folder.path()).status, 0);
    EXPECT_EQ(ReadFileBytes(example.folder / "Again.csv"), printed.out);
    // "-" is the standard output, as everywhere else; no file of that name is made.
    const auto dash = RunGen({"--from-ini", "Config.ini", "-o", "-"}, example.folder.path());
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, printed.out);
    EXPECT_FALSE(fs::exists(example.folder / "-"));
    // With --strict a warning would fail too, so the printed definition must be free of findings.
    EXPECT_EQ(RunGen({"--check", "--strict", "Again.csv"}, example.folder.path()).status, 0);
    // The new base name makes the INI file from the definition alone; with Config it would be
    // merged into the file already there.
    ASSERT_EQ(RunGen({"--ini", "Again.csv", "Again"}, example.folder.path()).status, 0);
    EXPECT_EQ(ReadFileBytes(example.folder / "Again.ini"), ReadFileBytes(TestDataPath(kGoldenIni)));
    // Status 0 means no differences: merging the definition into the INI file it came from changes
    // nothing.
    EXPECT_EQ(RunGen({"--ini", "--dry-run", "Again.csv", "Config"}, example.folder.path()).status, 0);

    EXPECT_EQ(RunGen({"--from-ini", "Missing.ini"}, example.folder.path()).status, 2);
    // A missing file is told in the system's words, as a missing definition is.
    std::string missing = RunGen({"--check", "Missing.csv"}, example.folder.path()).err;
    // Stops the test before replace, which would throw on npos.
    ASSERT_NE(missing.find("Missing.csv"), std::string::npos) << missing;
    // The system's wording differs between platforms, so it is taken from a real run and just the
    // name is swapped, 11 characters for 11.
    missing.replace(missing.find("Missing.csv"), 11, "Missing.ini");
    EXPECT_EQ(RunGen({"--from-ini", "Missing.ini"}, example.folder.path()).err, missing);
    EXPECT_EQ(RunGen({"--validate", "Config.csv", "Missing.ini"}, example.folder.path()).err, missing);
    // A second operand is refused.
    EXPECT_EQ(RunGen({"--from-ini", "Config.ini", "Config.csv"}, example.folder.path()).status, 2);
}

}  // namespace
}  // namespace colvane
