// The INI file writer and the Ini Gen run in a temporary folder: the worked example, the
// shapes of the array sizes, conversion and write errors, the pause and the log lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "AllocationFailure.h"
#include "codegen_test_support.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"
#include "inifile/IniTexts.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::RecordingLog;
using testing::Stamped;
using testing::ExitCodeUnderFileSizeLimit;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

// Tests that do not look at the pause pass these options, so their runs do not wait between
// definition bytes.
IniWriterOptions NoPause() {
    IniWriterOptions options;
    options.bytePause = std::chrono::milliseconds(0);
    return options;
}

// Builds each Ini Gen job for one INI file and keeps the log.
struct IniJobBuilder : RecordingLog {
    // Just iniFile goes into the job. definitionFile is the name handed to Definition, which the
    // failures of a row carry as their file.
    std::string definitionFile, iniFile;

    // A new job is made for every call, so a test may point iniFile somewhere else between two
    // runs and the next Write or Generate follows it.
    IniJob Job(const IniWriterOptions& options) {
        IniJob job;
        job.iniFile = iniFile;
        job.options = options;
        job.log = log();
        return job;
    }
};

// Gives each test its own temporary folder with paths for a definition and an INI file in it.
// Tests run the writer through Write or Generate, then look at the file bytes, the log lines and
// the folder's entries.
class IniWriter : public ::testing::Test {
protected:
    // Sets the two paths but creates neither file, so a test starts without an INI file unless it
    // writes one itself.
    void SetUp() override {
        jobs.definitionFile = dir + "/Config.csv";
        jobs.iniFile = dir + "/Config.ini";
    }

    // Tests compare the whole set of names, so a leftover temporary file fails them as surely as a
    // missing INI file.
    std::set<std::string> Entries() const { return folder.Entries(); }

    // Runs the writer on in-memory definition bytes.
    Result<void> Write(const std::string& definition, const IniWriterOptions& options = NoPause()) {
        // The bytes must form a definition, because the result is dereferenced without a check. A
        // bad size in a row does not break this: it comes back later, as a failure of
        // WriteIniFile. Nothing is written under definitionFile here, so that name does not show
        // up among the folder's entries.
        return WriteIniFile(jobs.Job(options), *Definition::FromBytes(definition, jobs.definitionFile));
    }
    // The writer on the definition file, read as Ini Gen reads it.
    Result<void> Generate(const IniWriterOptions& options = NoPause()) {
        // The definition file must already have been written and be readable, since the result of
        // Read is dereferenced unchecked.
        return WriteIniFile(jobs.Job(options), *Definition::Read(jobs.definitionFile));
    }
    static ::testing::AssertionResult Written(const Result<void>& result) { return testing::Done(result); }
    // Tells a write failure from the other kinds: a conversion error has kind Other, so it gives
    // false here, as success does.
    static bool WriteFailed(const Result<void>& result) {
        return !result && result.failure().kind == FailureKind::Write;
    }

    IniJobBuilder jobs;
    // Must stay declared before dir: members are initialized in declaration order, and dir takes
    // its value from folder.path().
    TempFolder folder;
    const std::string dir = folder.path();
};

TEST_F(IniWriter, WorkedExampleMakesTheGoldenFileAndASecondRunChangesNothing) {
    const std::string golden = ReadFileBytes(TestDataPath("golden/ini_worked_example/Config.ini"));
    const std::string crlf = ReadFileBytes(TestDataPath("golden/ini_worked_example/definition.csv"));
    // The same definition with its CR bytes dropped; both line end styles have to give the same
    // golden file, whose own line ends do not depend on them.
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf.push_back(c);

    for (const std::string* definition : std::vector<const std::string*>{&crlf, &lf}) {
        // Each definition starts without an INI file; otherwise the second pass would find the
        // first one's result and prove nothing about creating it.
        std::filesystem::remove(jobs.iniFile);
        jobs.lines.clear();
        EXPECT_TRUE(Written(Write(*definition)));
        EXPECT_TRUE(BytesEqual(golden, ReadFileBytes(jobs.iniFile)));
        EXPECT_EQ(jobs.lines, std::vector<std::string>{Stamped(texts::kIniFileDone)});
        EXPECT_EQ(jobs.lastTimed, Stamped(texts::kIniFileDone));
    }

    // Equal bytes alone would not show whether the file was written again. A fixed old time does,
    // because a rewrite would replace it with the current one.
    ASSERT_TRUE(testing::SetModifiedTime(jobs.iniFile, 1000000000));
    EXPECT_TRUE(Written(Write(crlf)));
    EXPECT_TRUE(BytesEqual(golden, ReadFileBytes(jobs.iniFile)));
    EXPECT_EQ(testing::ModifiedTime(jobs.iniFile), 1000000000) << "a run that changed nothing rewrote the file";
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.ini"}));
}

TEST_F(IniWriter, ExistingFileIsUpdatedInPlaceAndKeepsEverythingElse) {
    // Works on a copy in the temporary folder, so the golden input itself is never changed by the
    // run.
    WriteFileBytes(jobs.iniFile, ReadFileBytes(TestDataPath("golden/ini_existing_file/before.ini")));
    EXPECT_TRUE(Written(Write(ReadFileBytes(TestDataPath("golden/ini_existing_file/definition.csv")))));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/ini_existing_file/after.ini")),
                           ReadFileBytes(jobs.iniFile)));
}

TEST_F(IniWriter, TitleOnlyDefinitionNeitherCreatesNorChangesTheFile) {
    EXPECT_TRUE(Written(Write(std::string(kTitle))));
    EXPECT_FALSE(std::filesystem::exists(jobs.iniFile));
    EXPECT_EQ(jobs.lines, std::vector<std::string>{Stamped(texts::kIniFileDone)});

    // Not even read: an INI path that could never be loaded goes unnoticed.
    std::filesystem::create_directory(jobs.iniFile);
    // This row has seven commas, one short of the eight that the title line has, so it yields no
    // entries and the pass has nothing to write. With one complete row the same folder in place of
    // the file is a write failure, as WriteErrorCasesLeaveNoFile shows.
    EXPECT_TRUE(Written(Write(std::string(kTitle) + "7 commas,S,K,int,1,0,3,\n")));
}

struct ShapeCase {
    const char* name;
    std::string rows;  // after the title line
    std::string ini;   // the whole new file
};

// Builds the expected file for one row: the values, then the explanations, then the types, each
// under its own header. For keys K_0 and K_1, value 9, explanation E, suffixes _0 and _1 and type
// long it gives K_0=9 and K_1=9 under [S], K_0=E_0 and K_1=E_1 under [S_EXPLAIN], and K_0=long and
// K_1=long under [S_DIVISION].
std::string Three(const std::string& s, const std::vector<std::string>& keys, const std::string& value,
                  const std::string& explain, const std::vector<std::string>& explainSuffixes, const std::string& type) {
    std::string out = "[" + s + "]\r\n";
    for (const std::string& k : keys) out += k + "=" + value + "\r\n";
    out += "[" + s + "_EXPLAIN]\r\n";
    // The suffixes run parallel to the keys, so there must be at least as many of them; a scalar
    // passes one empty suffix and its explanation stays bare.
    for (std::size_t i = 0; i < keys.size(); ++i) out += keys[i] + "=" + explain + explainSuffixes[i] + "\r\n";
    out += "[" + s + "_DIVISION]\r\n";
    for (const std::string& k : keys) out += k + "=" + type + "\r\n";
    return out;
}

// Dim1 decides first: at 1 or below the row is a scalar and Dim2 does not matter. From 2 on, a
// Dim2 of 1 or below gives one index, and a larger one gives two with the last running fastest, so
// 2 by 3 makes K_0_0, K_0_1, K_0_2, K_1_0 and so on. Sections and keys match without regard to
// case: the later row s,k replaces the values of S,K but keeps the first spelling and place.
// Blanks around a type are dropped, and cells after the eighth comma are ignored.
const ShapeCase kShapeCases[] = {
    {"Dim1OneIsScalarWhateverDim2", "1,S,K,int,1,5,3,E,\n", Three("S", {"K"}, "3", "E", {""}, "int")},
    {"Dim1ZeroIsScalar", "1,S,K,int,0,9,3,E,\n", Three("S", {"K"}, "3", "E", {""}, "int")},
    {"NegativeDim1IsScalar", "1,S,K,int,-3,2,3,E,\n", Three("S", {"K"}, "3", "E", {""}, "int")},
    {"LeadingZeroCountsAsOne", "1,S,K,int,01,0,3,E,\n", Three("S", {"K"}, "3", "E", {""}, "int")},
    {"TwoWithDim2ZeroIsOneDimensional", "1,S,K,long,2,0,9,E,\n",
     Three("S", {"K_0", "K_1"}, "9", "E", {"_0", "_1"}, "long")},
    {"TwoWithDim2OneIsOneDimensional", "1,S,K,long,2,1,9,E,\n",
     Three("S", {"K_0", "K_1"}, "9", "E", {"_0", "_1"}, "long")},
    {"HexDim1", "1,S,K,long,0x2,-7,9,E,\n", Three("S", {"K_0", "K_1"}, "9", "E", {"_0", "_1"}, "long")},
    {"TwoByThreeIsRowMajor", "1,S,K,double,2,3,0.5,E,\n",
     Three("S", {"K_0_0", "K_0_1", "K_0_2", "K_1_0", "K_1_1", "K_1_2"}, "0.5", "E",
           {"_0_0", "_0_1", "_0_2", "_1_0", "_1_1", "_1_2"}, "double")},
    {"EmptyExplainInOneDimensionalRow", "1,S,K,int,2,0,1,,\n", Three("S", {"K_0", "K_1"}, "1", "", {"_0", "_1"}, "int")},
    {"TenElementsWithoutLeadingZeros", "1,S,K,int,11,0,1,E,\n",
     Three("S", {"K_0", "K_1", "K_2", "K_3", "K_4", "K_5", "K_6", "K_7", "K_8", "K_9", "K_10"}, "1", "E",
           {"_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7", "_8", "_9", "_10"}, "int")},
    {"LaterRowOfSameSectionAndKeyWinsInEarlierPlace",
     "1,S,K,int,1,0,1,first,\n2,S,Other,int,1,0,5,other,\n3,s,k,long,1,0,2,second,\n",
     "[S]\r\nK=2\r\nOther=5\r\n[S_EXPLAIN]\r\nK=second\r\nOther=other\r\n[S_DIVISION]\r\nK=long\r\nOther=int\r\n"},
    {"SevenCommasWritesNothingAndNextLineIsRead", "1,S,Skip,int,1,0,1,E\n2,S,K,int,1,0,3,E,\n",
     Three("S", {"K"}, "3", "E", {""}, "int")},
    {"UnknownTypeStoredAsText", "1,S,K, short ,1,0,3,E,never,read,\n", Three("S", {"K"}, "3", "E", {""}, "short")},
    {"KoreanBytesPassUnchanged", "1,\xC5\xEB\xBD\xC5,\xC6\xF7\xC6\xAE,int,1,0,3,\xC6\xF7\xC6\xAE \xB9\xF8\xC8\xA3,\n",
     Three("\xC5\xEB\xBD\xC5", {"\xC6\xF7\xC6\xAE"}, "3", "\xC6\xF7\xC6\xAE \xB9\xF8\xC8\xA3", {""}, "int")},
};

class IniWriterShapes : public IniWriter, public ::testing::WithParamInterface<ShapeCase> {};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the names in the table must keep to that.
std::string CaseName(const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

// No INI file exists beforehand, so the comparison covers the whole file and an extra entry or
// header would fail it too.
TEST_P(IniWriterShapes, WritesTheEntriesOfEachElement) {
    const ShapeCase& c = GetParam();
    EXPECT_TRUE(Written(Write(std::string(kTitle) + c.rows)));
    EXPECT_TRUE(BytesEqual(c.ini, ReadFileBytes(jobs.iniFile)));
}

INSTANTIATE_TEST_SUITE_P(IniWriter, IniWriterShapes, ::testing::ValuesIn(kShapeCases),
                         CaseName);

struct ConversionCase {
    const char* name;
    std::string badLine;
    std::string message;
};

TEST_F(IniWriter, ConversionErrorStopsThePassWithEarlierRowsInTheFile) {
    // The second case shows that sizes are converted even in a row too short to be written: it
    // ends at its sixth comma, yet the empty Dim2 is an error and not a skipped line. The third
    // uses 4294967296, which is 2 to the power of 32 and so one more than 32 bits can hold.
    const ConversionCase cases[] = {
        {"Dim1 abc", "2,S,Bad,int,abc,0,1,E,\n", "'abc' is not a valid integer value"},
        {"empty Dim2, row ends after its sixth comma", "2,S,Bad,int,2,,\n", "'' is not a valid integer value"},
        {"Dim2 beyond 32 bits in a row", "2,S,Bad,int,2,4294967296,1,E,\n", "'4294967296' is not a valid integer value"},
    };
    // The row named After is good but must be absent, which shows that the pass ends at the error
    // and does not go on past it.
    const std::string firstRowOnly = Three("S", {"Good"}, "1", "E", {""}, "int");
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(jobs.iniFile);
        jobs.lines.clear();
        const Result<void> result =
            Write(std::string(kTitle) + "1,S,Good,int,1,0,1,E,\n" + c.badLine + "3,S,After,int,1,0,1,E,\n");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().cause, c.message);
        EXPECT_EQ(result.failure().file, jobs.definitionFile);
        EXPECT_EQ(result.failure().line, 3u);
        // kept tells the caller that rows before the failing one did reach the file; it is false
        // when there were none, as in the last part of this test.
        EXPECT_TRUE(result.failure().kept);
        EXPECT_TRUE(BytesEqual(firstRowOnly, ReadFileBytes(jobs.iniFile)));
        EXPECT_TRUE(jobs.lines.empty()) << "the closing line was logged";
    }

    // In the first row nothing is written at all; a line that gives no row still counts.
    std::filesystem::remove(jobs.iniFile);
    const Result<void> result = Write(std::string(kTitle) + "short\n\n1,S,Bad,int,x,0,1,E,\n");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().line, 4u);
    EXPECT_FALSE(result.failure().kept);
    EXPECT_FALSE(std::filesystem::exists(jobs.iniFile));
}

// A file with a byte-order mark is UTF-8: the CP949 cells go in converted, the untimed line
// and the notice come once for the pass, and a file without the mark keeps CP949 bytes.
TEST_F(IniWriter, FileWithByteOrderMarkGetsUtf8AndOneNotice) {
    // Dim1 is 2, so the row converts text for several entries in three sections; a notice given
    // per entry or per section would make the count below exceed 1.
    const std::string definition = std::string(kTitle) + "1,\xBC\xB3\xC1\xA4,Port,int,2,0,3,\xC7\xD1,\n";  // 설정, 한
    int notices = 0;
    IniWriterOptions options = NoPause();
    options.notice = [&](std::string_view) { ++notices; };
    WriteFileBytes(jobs.iniFile, "\xEF\xBB\xBF; kept\r\n");
    EXPECT_TRUE(Written(Write(definition, options)));
    const std::string section = "\xEC\x84\xA4\xEC\xA0\x95";  // 설정 in UTF-8
    EXPECT_TRUE(BytesEqual("\xEF\xBB\xBF; kept\r\n[" + section + "]\r\nPort_0=3\r\nPort_1=3\r\n[" + section +
                               "_EXPLAIN]\r\nPort_0=\xED\x95\x9C_0\r\nPort_1=\xED\x95\x9C_1\r\n[" + section +
                               "_DIVISION]\r\nPort_0=int\r\nPort_1=int\r\n",
                           ReadFileBytes(jobs.iniFile)));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(jobs.lines, (std::vector<std::string>{std::string(texts::kIniUtf8Note), Stamped(texts::kIniFileDone)}));

    WriteFileBytes(jobs.iniFile, "; kept\r\n");
    jobs.lines.clear();
    EXPECT_TRUE(Written(Write(definition, options)));
    // The counter is not reset between the passes, so a count still at 1 means that this second
    // pass gave no notice.
    EXPECT_EQ(notices, 1);
    EXPECT_NE(ReadFileBytes(jobs.iniFile).find("[\xBC\xB3\xC1\xA4]"), std::string::npos);
    EXPECT_EQ(jobs.lines, std::vector<std::string>{Stamped(texts::kIniFileDone)});
}

// A key the reader could never find again would be added on every run: the row is refused,
// naming its line, before anything of the pass reaches the file.
TEST_F(IniWriter, KeyTheReaderCannotFindAgainIsRefusedAndTheFileKept) {
    // The first row would turn A=0 into A=1, so an unchanged file proves that the refusal of the
    // second row also holds back the good row before it.
    const std::string before = "[S]\r\nA=0\r\n";
    // Written as they stand, the first three would start a line like a comment or a header, and a
    // blank in front does not help. The last would be split at its first equals sign: K=1 with
    // value 1 becomes K=1=1, which reads as key K.
    for (const char* key : {";K", "[K]", " [K", "K=1"}) {
        SCOPED_TRACE(key);
        WriteFileBytes(jobs.iniFile, before);
        const Result<void> result = Write(std::string(kTitle) + "1,S,A,int,1,0,1,E,\n2,S," + key + ",int,1,0,1,E,\n");
        ASSERT_FALSE(result) << "the row was written";
        EXPECT_EQ(result.failure().file, jobs.definitionFile);
        EXPECT_EQ(result.failure().line, 3u);
        EXPECT_NE(result.failure().cause.find("could never find it again"), std::string::npos) << result.failure().cause;
        // Unlike a conversion error in the second row, this refusal does not keep the first one.
        EXPECT_FALSE(result.failure().kept);
        EXPECT_TRUE(BytesEqual(before, ReadFileBytes(jobs.iniFile)));
        EXPECT_TRUE(jobs.lines.empty()) << "the closing line was logged";
    }
}

// An empty Section cell: the profile functions put the entry before the first header, where
// they read section "" from; its companions get headers of their own.
TEST_F(IniWriter, EmptySectionGoesBeforeTheFirstHeader) {
    WriteFileBytes(jobs.iniFile, "; top\r\n[S]\r\nA=0\r\n");
    const std::string definition = std::string(kTitle) + "1,,Port,int,1,0,3,x,\n";
    EXPECT_TRUE(Written(Write(definition)));
    // The entry goes ahead of even the comment on the first line, while the two companion sections
    // are appended at the end under names that begin with the underscore.
    const std::string after = "Port=3\r\n; top\r\n[S]\r\nA=0\r\n[_EXPLAIN]\r\nPort=x\r\n[_DIVISION]\r\nPort=int\r\n";
    EXPECT_TRUE(BytesEqual(after, ReadFileBytes(jobs.iniFile)));
    // The second run has to find Port in the lines before the first header; if it looked only
    // under headers it would add the entry again.
    EXPECT_TRUE(Written(Write(definition)));
    EXPECT_TRUE(BytesEqual(after, ReadFileBytes(jobs.iniFile))) << "a second run must change nothing";
}

// A UTF-16 file (FF FE) stays UTF-16, and the pass says so once.
TEST_F(IniWriter, Utf16FileStaysUtf16) {
    const auto utf16 = [](std::string_view ascii) {
        std::string out;
        // Each ASCII character becomes its own byte followed by a zero byte, the little-endian
        // order that the FF FE mark announces. The braces matter: they make a string of these two
        // characters, while parentheses would mean a count and a fill character.
        for (const char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    WriteFileBytes(jobs.iniFile, "\xFF\xFE" + utf16("[S]\r\nPort=1\r\n"));
    std::vector<std::string> notes;
    IniWriterOptions options = NoPause();
    options.notice = [&](std::string_view note) { notes.emplace_back(note); };
    EXPECT_TRUE(Written(Write(std::string(kTitle) + "1,S,Port,int,1,0,3,x,\n", options)));
    EXPECT_TRUE(BytesEqual("\xFF\xFE" + utf16("[S]\r\nPort=3\r\n[S_EXPLAIN]\r\nPort=x\r\n[S_DIVISION]\r\nPort=int\r\n"),
                           ReadFileBytes(jobs.iniFile)));
    EXPECT_EQ(notes, std::vector<std::string>{std::string(texts::kIniUtf16Note)});
}

// A cell that is not CP949 has no UTF-8 form: the pass fails and the old file stays.
TEST_F(IniWriter, TextThatIsNotCp949FailsAUtf8FileAndKeepsIt) {
    const std::string before = "\xEF\xBB\xBF[S]\r\nA=0\r\n";
    WriteFileBytes(jobs.iniFile, before);
    // The first row is good and would change A to 1. The failure comes from converting text and
    // not from a bad size, so that row must not reach the file either.
    EXPECT_TRUE(WriteFailed(Write(std::string(kTitle) + "1,S,A,int,1,0,1,E,\n2,S,B,int,1,0,\x80,E,\n")));
    EXPECT_TRUE(BytesEqual(before, ReadFileBytes(jobs.iniFile)));
}

TEST_F(IniWriter, WriteErrorNamesTheFileAndKeepsTheCause) {
    // The parent folder does not exist. The writer must report that and not create it, which the
    // empty set of entries below confirms.
    jobs.iniFile = dir + "/missing/Config.ini";
    const Result<void> result = Write(std::string(kTitle) + "1,S,K,int,1,0,3,E,\n");
    ASSERT_TRUE(WriteFailed(result));
    EXPECT_EQ(result.failure().file, jobs.iniFile);
    EXPECT_FALSE(result.failure().cause.empty());
    EXPECT_TRUE(jobs.lines.empty());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(IniWriter, WriteErrorCasesLeaveNoFile) {
    // No Save As yet: no file named ".ini" appears anywhere.
    jobs.iniFile.clear();
    EXPECT_TRUE(WriteFailed(Write(std::string(kTitle) + "1,S,K,int,1,0,3,E,\n")));
    // The INI path is a folder: the existing "file" cannot even be read.
    jobs.iniFile = dir + "/Config.ini";
    std::filesystem::create_directory(jobs.iniFile);
    EXPECT_TRUE(WriteFailed(Write(std::string(kTitle) + "1,S,K,int,1,0,3,E,\n")));
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.ini"}));
    EXPECT_TRUE(jobs.lines.empty());
}

TEST_F(IniWriter, ReadOnlyFolderLeavesTheOldFileWhole) {
    const std::string before = "[S]\r\nK=old\r\n";
    // Has to come before the folder is locked, since afterwards no new file could be made in it.
    WriteFileBytes(jobs.iniFile, before);
    if (!testing::LockFolder(dir)) GTEST_SKIP() << "this file system cannot lock a folder";
    EXPECT_TRUE(WriteFailed(Write(std::string(kTitle) + "1,S,K,int,1,0,3,E,\n")));
    EXPECT_TRUE(BytesEqual(before, ReadFileBytes(jobs.iniFile)));
}

// A full disk, made with a file size limit in a child process; the exit code tells the result.
TEST_F(IniWriter, FullDiskRaisesTheWriteErrorAndLeavesTheOldFileWhole) {
    const std::string before = "; keep me\r\n[S]\r\nK=old\r\n";
    WriteFileBytes(jobs.iniFile, before);
    std::string definition(kTitle);
    // The values alone take 440 bytes: ten lines such as Key0=3 at 8 bytes with their CR LF, and
    // forty such as Key10=3 at 9. That is well past the limit of 256 even before the headers,
    // explanations and types.
    for (int i = 0; i < 50; ++i) definition += std::to_string(i) + ",S,Key" + std::to_string(i) + ",int,1,0,3,Explain,\n";
    WriteFileBytes(jobs.definitionFile, definition);

    // The callback runs in the child process, so a failed expectation or a log line in there would
    // not reach this test; everything it learns has to fit in the returned number.
    const int code = ExitCodeUnderFileSizeLimit(256, [&] {
        const Result<Definition> read = Definition::Read(jobs.definitionFile);
        if (!read) return 3;
        const Result<void> result = WriteIniFile(jobs.Job(NoPause()), *read);
        if (result) return 4;  // reported as written
        return WriteFailed(result) && result.failure().file == jobs.iniFile && !result.failure().cause.empty() ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << "3 open, 4 reported as written, 5 wrong error, 126 other error";
    EXPECT_TRUE(BytesEqual(before, ReadFileBytes(jobs.iniFile)));
    EXPECT_EQ(Entries(), (std::set<std::string>{"Config.csv", "Config.ini"})) << "a temporary file was left behind";
}

// Only a conversion error keeps the earlier rows. Each of these fails in the second row,
// after the first row's entries are in the document, and must leave the old file as it was.
TEST_F(IniWriter, FailuresOtherThanConversionLeaveTheOldFileByteIdentical) {
    const std::string before = "; old\r\n[S]\r\nA=0\r\n";
    // The second row has 1000 elements with three entries each, which is the 3000 in the expected
    // memory message. The third row makes sure that the second is not the end of the pass.
    const std::string definition = std::string(kTitle) + "1,S,A,int,1,0,3,x,\n2,S,B,int,1000,0,4,y,\n3,S,C,int,1,0,5,z,\n";
    std::atomic<bool> stop{false};
    bool inSecondRow = false;
    // Empty except in the memory case, where it is filled once the first row is done, so the first
    // row itself is not hit by the failing allocation.
    std::optional<testing::FailedAllocation> allocation;
    struct FailureCase {
        const char* name;
        // arrange changes the options before the pass starts; afterFirstRow springs the failure
        // from inside the running pass, through the progress callback.
        std::function<void(IniWriterOptions&)> arrange;
        std::function<void()> afterFirstRow;
        std::string message;
    };
    const FailureCase cases[] = {
        {"a stop", [&](IniWriterOptions& o) { o.stop = &stop; }, [&] { stop = true; }, "the INI pass was stopped"},
        {"memory running out inside the row", [](IniWriterOptions&) {}, [&] { allocation.emplace(2); },
         "the row writes 3000 entries, more than memory holds"},
        // The pause stands in for a read error: it fails while the second row is read.
        {"an error while reading",
         [&](IniWriterOptions& o) {
             // A pause of zero would never call the pause function, so the error could not be
             // thrown without this.
             o.bytePause = std::chrono::milliseconds(1);
             o.pause = [&](std::chrono::milliseconds) {
                 if (inSecondRow) throw std::runtime_error("read failed");
             };
         },
         [] {}, "read failed"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(jobs.iniFile, before);
        jobs.lines.clear();
        // Both flags are shared by the cases through the lambdas; a stop left set by the first
        // case would end the later ones early.
        stop = false;
        inSecondRow = false;
        IniWriterOptions options = NoPause();
        c.arrange(options);
        // The first progress call is taken as the end of the first row. The flag goes up before
        // the trigger runs and later calls return at once, so the failure is armed just once per
        // pass.
        options.progress = [&](std::uint64_t, std::uint64_t) {
            if (inSecondRow) return;
            inSecondRow = true;
            c.afterFirstRow();
        };
        // The seam that plays a read error throws; the writer's own failures come back.
        try {
            const Result<void> result = Write(definition, options);
            ASSERT_FALSE(result) << "the pass went through";
            EXPECT_EQ(result.failure().cause, c.message);
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Checks that the allocation really failed, so that the case cannot pass for another
        // reason. The reset leaves the optional empty, which keeps the next case out of this
        // branch.
        if (allocation) {
            EXPECT_TRUE(allocation->happened());
            allocation.reset();
        }
        EXPECT_TRUE(BytesEqual(before, ReadFileBytes(jobs.iniFile)));
        EXPECT_EQ(Entries(), (std::set<std::string>{"Config.ini"})) << "a temporary file was left behind";
        EXPECT_TRUE(jobs.lines.empty()) << "the closing line was logged";
    }
}

TEST_F(IniWriter, PausesOnceAfterEachDataByteWhenAskedTo) {
    const std::string rows = "1,S,K,int,1,0,3,E,\r\n\r\nshort line\n";
    const std::string definition = std::string(kTitle) + rows;
    // The rows hold 33 bytes: 20 for the first line, 2 for the empty one and 11 for the short one.
    // Without the two CR bytes 31 pauses are due. LF bytes and lines that give no row count as
    // well, while the bytes of the title line do not.
    const std::size_t dataBytes = rows.size() - 2;  // the two CR bytes are dropped before the reader sees them

    std::vector<std::chrono::milliseconds> pauses;
    IniWriterOptions counted;
    // Replaces the real waiting, so the test can count the pauses and check their length without
    // spending the time.
    counted.pause = [&](std::chrono::milliseconds pause) { pauses.push_back(pause); };
    // No pause unless asked; the window asks 3 ms.
    EXPECT_EQ(counted.bytePause, std::chrono::milliseconds(0));
    counted.bytePause = std::chrono::milliseconds(3);
    EXPECT_TRUE(Written(Write(definition, counted)));
    EXPECT_EQ(pauses.size(), dataBytes);
    for (const auto pause : pauses) EXPECT_EQ(pause, std::chrono::milliseconds(3));

    pauses.clear();
    counted.bytePause = std::chrono::milliseconds(0);
    EXPECT_TRUE(Written(Write(definition, counted)));
    // With a zero pause the function must not be called at all, not even with a length of zero.
    EXPECT_TRUE(pauses.empty());
}

// Adds nothing to the fixture; it groups the tests that read the definition from disk through
// Generate, while the others hand its bytes to Write.
class IniGeneration : public IniWriter {};

TEST_F(IniGeneration, LogsTheWritersLineAndLeavesTheResultLineToTheCaller) {
    WriteFileBytes(jobs.definitionFile, ReadFileBytes(TestDataPath("golden/ini_worked_example/definition.csv")));
    EXPECT_TRUE(Written(Generate()));
    EXPECT_EQ(jobs.lines, (std::vector<std::string>{Stamped(texts::kIniFileDone)}));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/ini_worked_example/Config.ini")),
                           ReadFileBytes(jobs.iniFile)));
}

TEST_F(IniGeneration, WriterFailuresComeBackWithoutAResultLine) {
    // The size z in the second row cannot be converted, so the first row is kept in the file and
    // the failure is of kind Other.
    WriteFileBytes(jobs.definitionFile, std::string(kTitle) + "1,S,K,int,1,0,3,E,\n2,S,L,int,z,0,3,E,\n");
    const Result<void> conversion = Generate();
    ASSERT_FALSE(conversion);
    EXPECT_EQ(conversion.failure().kind, FailureKind::Other);
    EXPECT_TRUE(jobs.lines.empty());
    EXPECT_TRUE(BytesEqual(Three("S", {"K"}, "3", "E", {""}, "int"), ReadFileBytes(jobs.iniFile)));

    // The definition still has its bad row, yet a write failure comes back this time: the row
    // before it has to be saved first, and the folder for that is not there.
    jobs.iniFile = dir + "/missing/Config.ini";
    EXPECT_TRUE(WriteFailed(Generate()));
    EXPECT_TRUE(jobs.lines.empty());
}

}  // namespace
}  // namespace colvane
