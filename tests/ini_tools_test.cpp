// The INI tools over the reader's own lines: the diff of a merge, how the generated class reads
// each type, the validation of a file against its definition, and the definition inferred from
// a file, round-tripped through the INI file writer on the golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "codegen/MethodTemplates.h"
#include "codegen_test_support.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"
#include "schema/DefinitionCheck.h"
#include "schema/DefinitionFromIni.h"
#include "schema/IniValidation.h"
#include "schema/IniValueReading.h"
#include "text/UnifiedDiff.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::TestDataPath;
using testing::WriteFileBytes;

// ---- the diff ----

struct DiffCase {
    const char* name;
    std::string before;
    std::string after;
};

std::string Numbered(int from, int to, std::string_view end = "\r\n") {
    std::string out;
    for (int i = from; i <= to; ++i) out += "k" + std::to_string(i) + "=" + std::to_string(i) + std::string(end);
    return out;
}

// `patch` applying the diff to `before` must give `after`: the diff is what diff -u would give.
TEST(UnifiedDiff, PatchTurnsTheOldTextIntoTheNew) {
#ifdef _WIN32
    GTEST_SKIP() << "runs the Linux patch program";
#endif
    const std::vector<DiffCase> cases = {
        {"value changed mid-file", Numbered(1, 20), Numbered(1, 9) + "k10=X\r\n" + Numbered(11, 20)},
        {"lines appended", Numbered(1, 5), Numbered(1, 8)},
        {"into an empty file", "", "[S]\r\nK=V\r\n"},
        {"last line without its end", "[S]\r\nK=1", "[S]\r\nK=1\r\nL=2\r\n"},
        {"two changes far apart", Numbered(1, 40), "x\r\n" + Numbered(2, 39) + "y\r\n"},
        {"two changes close by", Numbered(1, 12), Numbered(1, 3) + "a\r\n" + Numbered(5, 9) + "b\r\n" + Numbered(11, 12)},
        {"everything replaced", Numbered(1, 6, "\n"), Numbered(7, 15, "\n")},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "Config.ini";
        WriteFileBytes(file, c.before);
        const std::string diff = UnifiedDiff(c.before, c.after, "Config.ini", "Config.ini");
        ASSERT_EQ(diff.rfind("--- Config.ini\n+++ Config.ini\n@@ -", 0), 0u) << diff;
        WriteFileBytes(folder / "change.diff", diff);
        const auto patched = testing::RunProgram("/usr/bin/patch", {"-s", "--binary", file, folder / "change.diff"});
        ASSERT_EQ(patched.status, 0) << patched.out << patched.err << diff;
        EXPECT_EQ(ReadFileBytes(file), c.after) << diff;
    }
}

TEST(UnifiedDiff, EqualTextsGiveNothingAndHunksKeepThreeLinesOfContext) {
    EXPECT_EQ(UnifiedDiff(Numbered(1, 9), Numbered(1, 9), "a", "b"), "");
    const std::string diff = UnifiedDiff(Numbered(1, 20, "\n"), Numbered(1, 9, "\n") + "k10=X\n" + Numbered(11, 20, "\n"), "a", "b");
    EXPECT_EQ(diff, "--- a\n+++ b\n@@ -7,7 +7,7 @@\n k7=7\n k8=8\n k9=9\n-k10=10\n+k10=X\n k11=11\n k12=12\n k13=13\n");
}

// ---- how the class reads values ----

TEST(ValueReading, EachFlavourTakesWhatItsReaderTakes) {
    struct Case {
        TypeGroup group;
        bool tiniFile;
        TemplateSet templates;
        const char* value;
        bool taken;
    };
    const TemplateSet classic = TemplateSet::Classic;
    const TemplateSet mended = TemplateSet::Mended;
    const Case cases[] = {
        // ReadInteger converts hexadecimal too; GetPrivateProfileInt reads decimal digits.
        {TypeGroup::Integer, true, classic, "42", true},
        {TypeGroup::Integer, true, classic, "0x1F", true},
        {TypeGroup::Integer, true, classic, "$1F", true},
        {TypeGroup::Integer, false, classic, "0x1F", false},
        {TypeGroup::Integer, false, classic, "-17", true},
        {TypeGroup::Integer, false, classic, "12abc", false},
        {TypeGroup::Integer, true, classic, "", false},
        {TypeGroup::Integer, false, classic, "\"5\"", true},  // the reader takes the quotes off
        {TypeGroup::Integer, false, classic, "2147483648", false},
        {TypeGroup::Floating, true, classic, "1.5e-3", true},
        {TypeGroup::Floating, false, classic, ".5", true},
        {TypeGroup::Floating, false, classic, "1,5", false},
        {TypeGroup::Floating, true, classic, "1e", false},
        // Classic ReadBool reads integers only; the classic profile test knows "FALSE" and "0".
        {TypeGroup::Boolean, true, classic, "1", true},
        {TypeGroup::Boolean, true, classic, "true", false},
        {TypeGroup::Boolean, false, classic, "FALSE", true},
        {TypeGroup::Boolean, false, classic, "false", false},
        {TypeGroup::Boolean, false, mended, "False", true},
        {TypeGroup::Boolean, true, mended, "true", true},
        {TypeGroup::Boolean, true, mended, "yes", false},
        {TypeGroup::Character, false, classic, "", true},
        {TypeGroup::String, true, classic, "anything at all", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto problem = UnreadValue(c.group, ClassReading{c.tiniFile, c.templates}, c.value, "7");
        EXPECT_EQ(!problem.has_value(), c.taken) << problem.value_or("");
    }
    EXPECT_EQ(UnreadValue(TypeGroup::Integer, ClassReading{false, TemplateSet::Classic}, "12abc", "7"),
              "GetPrivateProfileInt reads it as 12");
    EXPECT_EQ(UnreadValue(TypeGroup::Integer, ClassReading{true, TemplateSet::Classic}, "x", "7"),
              "ReadInteger gives the default 7 instead");
}

// ---- validation ----

constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n"
    "2,Serial,Baud,long,2,0,9600,Baud rate,\r\n"
    "3,Grid,Cell,double,2,2,0.5,Cell size,\r\n"
    "4,Serial,Echo,bool,1,0,0,Echo,\r\n";

std::vector<Finding> Validate(std::string ini, std::string_view definition = kDefinition,
                              ClassReading reader = ClassReading{}, Companions companions = Companions::Written) {
    const Definition read = *Definition::FromBytes(std::string(definition), "Config.csv");
    IniDocument document;
    document.LoadBytes(std::move(ini));
    Result<IniValidation> result = ValidateIni(read, document, reader, companions);
    EXPECT_TRUE(testing::Done(result));
    return result ? std::move(result->findings) : std::vector<Finding>();
}

// The INI file writer's pass into `path`, as Ini Gen runs it without its pauses.
std::string WriteIni(const std::string& definition, const std::string& path) {
    IniJob job;
    job.iniFile = path;
    const Result<void> result = WriteIniFile(job, *Definition::FromBytes(definition, "Config.csv"));
    EXPECT_TRUE(testing::Done(result));
    return ReadFileBytes(path);
}

InferredDefinition Infer(const std::string& ini, ClassReading reading = {});

std::string Lines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings)
        out += std::to_string(f.line) + (f.severity == Finding::Severity::Error ? " E " : " W ") + f.text + "\n";
    return out;
}

TEST(IniValidation, TheWrittenFileHasNoFindingsAndAMendedOneHasEach) {
    TempFolder folder;
    const std::string written = WriteIni(std::string(kDefinition), folder / "Config.ini");
    EXPECT_EQ(Lines(Validate(written)), "");
    // The classic profile test reads only "FALSE" and "0" as false: a default "false" reads true.
    std::string falseDefault(kDefinition);
    falseDefault.replace(falseDefault.find(",0,0,Echo"), 9, ",0,false,Echo");
    std::string falseWritten = written;
    falseWritten.replace(falseWritten.find("Echo=0"), 6, "Echo=false");
    EXPECT_EQ(Lines(Validate(falseWritten, falseDefault)),
              "5 E boolean entry 'Echo' (Type 'bool') holds 'false', which is not a truth value it reads; the class "
              "reads only \"FALSE\" and \"0\" as false, case-sensitively, so it reads true\n");

    const std::string ini =
        "; written by hand\r\n"          // 1
        "Stray=1\r\n"                    // 2
        "[Serial]\r\n"                   // 3
        "Port = abc\r\n"                 // 4
        "Prot=4\r\n"                     // 5
        "Baud_0=12x\r\n"                 // 6
        "Baud_2=1\r\n"                   // 7
        "Baud_01=1\r\n"                  // 8
        "port=9\r\n"                     // 9
        "[Serial_EXPLAIN\r\n"            // 10
        "Echo\r\n"                       // 11
        "\x0B" "Baud_1=5\r\n"            // 12
        "[Serial_EXPLAIN]\r\n"           // 13
        "Prt=x\r\n"                      // 14
        "[serial]\r\n"                   // 15
        "Echo=1\r\n"                     // 16
        "[Other]\r\n"                    // 17
        "Free=key\r\n";                  // 18
    const std::string found = Lines(Validate(ini));
    const std::string expected =
        // Line 2 is a key of section "", which the definition does not hold: no finding, as for [Other].
        "1 W section [Grid] is missing; the class reads the defaults of its 1 entry\n"
        "4 E integer entry 'Port' (Type 'int') holds 'abc', which is not an integer it reads; GetPrivateProfileInt reads it as 0\n"
        "5 W key 'Prot' is not in the definition of [Serial]; did you mean 'Port'?\n"
        "6 E integer entry 'Baud_0' (Type 'long') holds '12x', which is not an integer it reads; GetPrivateProfileInt reads it as 12\n"
        "7 W key 'Baud_2' is outside the array 'Baud', whose keys are 'Baud_0' to 'Baud_1'; the class never reads it\n"
        "8 W key 'Baud_01' is outside the array 'Baud', whose keys are 'Baud_0' to 'Baud_1'; the class never reads it\n"
        "9 W key 'port' repeats line 4; the reader takes the first\n"
        "10 W line starts with \"[\" but has no \"]\": the reader takes it as the key '[Serial_EXPLAIN', not as a section header\n"
        "11 W line has no \"=\": the reader takes it as the key 'Echo' without a value, and the class reads the default '0'\n"
        // The vertical tab is a blank to the platform's reader, as space and tab: the key is Baud_1.
        "12 W control byte 0x0B beside the key 'Baud_1', which does not show; the reader takes the name as 'Baud_1'\n"
        "14 W key 'Prt' is not in the definition of [Serial_EXPLAIN]; did you mean 'Port'?\n"
        "15 W section [serial] repeats line 3; the reader takes the first and never reads the lines below\n";
    EXPECT_EQ(found, expected);
    // Without companions the file is to hold none: [Serial_EXPLAIN] is a section the definition lacks.
    std::string entriesOnly = expected;
    entriesOnly.erase(entriesOnly.find("14 W"), entriesOnly.find("15 W") - entriesOnly.find("14 W"));
    EXPECT_EQ(Lines(Validate(ini, kDefinition, ClassReading{}, Companions::Left)), entriesOnly);
}

// The reader finds the lines before the first header as section "": rows with an empty Section
// are checked against them, and are missing only when no entry stands there.
TEST(IniValidation, TheLinesBeforeTheFirstHeaderAreSectionEmpty) {
    constexpr std::string_view definition =
        "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
        "1,,Lang,AnsiString,1,0,en,,\r\n"
        "2,,Size,int,1,0,3,,\r\n"
        "3,,Gone,int,1,0,7,,\r\n";
    EXPECT_EQ(Lines(Validate("; top\r\nLang=ko\r\nSize=big\r\nsize=4\r\n[S]\r\nGone=1\r\n", definition)),
              "2 W key 'Gone' is missing; the class reads the default '7'\n"
              "3 E integer entry 'Size' (Type 'int') holds 'big', which is not an integer it reads; "
              "GetPrivateProfileInt reads it as 0\n"
              "4 W key 'size' repeats line 3; the reader takes the first\n");
    EXPECT_EQ(Lines(Validate("Lang=ko\r\nSize=1\r\nGone=2\r\n[]\r\nLang=en\r\n", definition)),
              "4 W section [] is section \"\", which the reader finds in the lines before the first header and "
              "never reads the lines below\n");
    EXPECT_EQ(Lines(Validate("; top\r\n[S]\r\nLang=ko\r\n", definition)),
              "1 W no entry stands before the first section header, which is section \"\"; the class reads the "
              "defaults of its 3 entries\n");
    // What the writer makes of such rows has no findings, companions and all.
    TempFolder folder;
    EXPECT_EQ(Lines(Validate(WriteIni(std::string(definition), folder / "Config.ini"), definition)), "");
}

// A Section cell holding a CR is read through the row reader's scratch buffer, which the next such row refills.
TEST(IniValidation, SectionsReadWithoutTheirCrStayApart) {
    TempFolder folder;
    const std::string definition = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
                                   "1,A\rB,Port,int,1,0,3,Port,\r\n"
                                   "2,C\rD,Baud,int,1,0,9600,Baud,\r\n";
    const std::string written = WriteIni(definition, folder / "Config.ini");
    ASSERT_NE(written.find("[CD]\r\nBaud=9600"), std::string::npos) << written;
    EXPECT_EQ(Lines(Validate(written, definition)), "");
}

TEST(IniValidation, TheFlavourDecidesWhatIsAnError) {
    const std::string ini = "[Serial]\r\nPort=0x10\r\nBaud_0=1\r\nBaud_1=2\r\nEcho=true\r\n[Grid]\r\n"
                            "Cell_0_0=1\r\nCell_0_1=2\r\nCell_1_0=3\r\nCell_1_1=4e1\r\n";
    // The profile flavours: "0x10" is no decimal integer; "true" reads true, as meant.
    EXPECT_EQ(Lines(Validate(ini)),
              "2 E integer entry 'Port' (Type 'int') holds '0x10', which is not an integer it reads; "
              "GetPrivateProfileInt reads it as 16\n");
    // TIniFile: ReadInteger takes hexadecimal, but the classic ReadBool reads integers only.
    EXPECT_EQ(Lines(Validate(ini, kDefinition, ClassReading{true, TemplateSet::Classic})),
              "5 E boolean entry 'Echo' (Type 'bool') holds 'true', which is not a truth value it reads; "
              "ReadBool reads integers only and gives its default, true\n");
    EXPECT_EQ(Lines(Validate(ini, kDefinition, ClassReading{true, TemplateSet::Mended})), "");
}

// A file that starts with a UTF-8 byte-order mark holds names and values in UTF-8: they match the
// definition's CP949 names, and the findings quote them in CP949 like the rest.
TEST(IniValidation, AUtf8FileIsMatchedInUtf8) {
    const std::string definition =
        "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
        "1,\xBC\xB3\xC1\xA4,\xC6\xF7\xC6\xAE,int,1,0,3,c,\r\n";  // 설정, 포트
    const std::string ini = "\xEF\xBB\xBF[\xEC\x84\xA4\xEC\xA0\x95]\r\n"      // [설정]
                            "\xED\x8F\xAC\xED\x8A\xB8=x\r\n";                   // 포트=x
    EXPECT_EQ(Lines(Validate(ini, definition)),
              "2 E integer entry '\xC6\xF7\xC6\xAE' (Type 'int') holds 'x', which is not an integer it reads; "
              "GetPrivateProfileInt reads it as 0\n");
    const InferredDefinition inferred = Infer(ini);
    EXPECT_EQ(inferred.csv, "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
                            "1,\xBC\xB3\xC1\xA4,\xC6\xF7\xC6\xAE,AnsiString,1,0,x,,\r\n");
}

// ---- the definition from a file ----

InferredDefinition Infer(const std::string& ini, ClassReading reading) {
    IniDocument document;
    document.LoadBytes(ini);
    return DefinitionFromIni(document, reading);
}

// The rows the INI file writer takes: those with both sizes given.
std::string WithoutEmptySizes(const std::string& definition) {
    std::string out;
    for (std::size_t at = 0; at < definition.size();) {
        const std::size_t end = std::min(definition.find('\n', at), definition.size() - 1) + 1;
        const std::string line = definition.substr(at, end - at);
        std::size_t commas = 0, cell = 0;
        bool empty = false;
        for (std::size_t i = 0; i < line.size() && commas < 6; ++i) {
            if (line[i] != ',') continue;
            if ((commas == 4 || commas == 5) && i == cell) empty = true;
            ++commas;
            cell = i + 1;
        }
        if (!empty) out += line;
        at = end;
    }
    return out;
}

// A file the writer made gives back a definition that writes it again, byte for byte, that the
// check passes, and that merged back into the file changes nothing.
TEST(DefinitionFromIni, GoldenFilesComeBackByteForByte) {
    for (const char* golden : {"ini_worked_example/Config.ini", "cli_ini_worked_example/Config.ini"}) {
        SCOPED_TRACE(golden);
        TempFolder folder;
        const std::string ini = ReadFileBytes(TestDataPath(std::string("golden/") + golden));
        const InferredDefinition inferred = Infer(ini);
        EXPECT_TRUE(inferred.leftOut.empty());
        EXPECT_EQ(inferred.csv, ReadFileBytes(TestDataPath("golden/ini_worked_example/definition.csv")));
        EXPECT_EQ(WriteIni(inferred.csv, folder / "again.ini"), ini);
        EXPECT_TRUE(CheckDefinition(*Definition::FromBytes(inferred.csv, "Config.csv"), std::string_view("Config")).empty());
    }
    // The classes' definitions hold every type name, Korean comments and odd bytes.
    for (const char* golden : {"class_mfc", "class_tinifile", "class_mended_vcl_profile", "definition_worked_example"}) {
        SCOPED_TRACE(golden);
        TempFolder folder;
        const std::string ini = WriteIni(WithoutEmptySizes(ReadFileBytes(TestDataPath(std::string("golden/") + golden + "/definition.csv"))),
                                         folder / "first.ini");
        const InferredDefinition inferred = Infer(ini);
        EXPECT_EQ(WriteIni(inferred.csv, folder / "again.ini"), ini);
        WriteFileBytes(folder / "merged.ini", ini);
        EXPECT_EQ(WriteIni(inferred.csv, folder / "merged.ini"), ini);
        // The type names and defaults come from the file as they stand, so the check says what it
        // says of the original's; nothing else.
        std::vector<std::string> original;
        for (const Finding& finding :
             CheckDefinition(*Definition::FromBytes(ReadFileBytes(TestDataPath(std::string("golden/") + golden + "/definition.csv"))),
                             std::string_view("Config")))
            original.push_back(finding.text);
        for (const Finding& finding :
             CheckDefinition(*Definition::FromBytes(inferred.csv, "Config.csv"), std::string_view("Config"))) {
            const bool inOriginal = std::find(original.begin(), original.end(), finding.text) != original.end();
            if (finding.text.rfind("Type \"", 0) != 0 && !inOriginal) ADD_FAILURE() << finding.line << ": " << finding.text;
        }
    }
}

// Rows of section "" are written before the first header, their companions as [_EXPLAIN] and
// [_DIVISION]; the file gives them back as they were.
TEST(DefinitionFromIni, RowsOfSectionEmptyComeBackWithTheirCompanions) {
    const std::string csv =
        "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
        "1,,Lang,AnsiString,1,0,en,Language,\r\n"
        "2,,Size,int,2,0,3,Size,\r\n"
        "3,S,K,int,1,0,1,,\r\n";
    TempFolder folder;
    const std::string ini = WriteIni(csv, folder / "Config.ini");
    EXPECT_EQ(ini.rfind("Lang=en\r\nSize_0=3\r\nSize_1=3\r\n[_EXPLAIN]\r\n", 0), 0u) << ini;
    const InferredDefinition inferred = Infer(ini);
    EXPECT_TRUE(inferred.leftOut.empty());
    EXPECT_EQ(inferred.csv, csv);
}

// The inferred type is one the chosen class reads the value back as: the file then validates clean.
TEST(DefinitionFromIni, ABooleanIsGuessedOnlyWhereTheClassReadsItBack) {
    struct Case {
        const char* value;
        ClassReading reading;
        const char* type;
    };
    const Case cases[] = {
        {"TRUE", {false, TemplateSet::Classic}, "bool"},
        {"FALSE", {false, TemplateSet::Classic}, "bool"},
        {"false", {false, TemplateSet::Classic}, "AnsiString"},  // the classic test reads it true
        {"False", {false, TemplateSet::Mended}, "bool"},
        {"yes", {false, TemplateSet::Mended}, "AnsiString"},
        {"true", {true, TemplateSet::Classic}, "AnsiString"},  // ReadBool reads integers only
        {"false", {true, TemplateSet::Mended}, "bool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.reading.tiniFile ? " TIniFile" : " profile") +
                     (c.reading.templates == TemplateSet::Mended ? " mended" : " classic"));
        const std::string ini = std::string("[S]\r\nEcho=") + c.value + "\r\n";
        const InferredDefinition inferred = Infer(ini, c.reading);
        EXPECT_EQ(inferred.csv, std::string("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,Echo,") + c.type +
                                    ",1,0," + c.value + ",,\r\n");
        EXPECT_EQ(Lines(Validate(ini, inferred.csv, c.reading)), "");
    }
}

TEST(DefinitionFromIni, AFileWithoutCompanionsGetsGuessedTypesAndKeepsEveryValue) {
    const std::string ini =
        "; hand-written\r\n[Serial]\r\nport = 1\r\nrate=9.5\r\nEcho=TRUE\r\nName=COM1\r\nMask=0x1F\r\n"
        "Baud_0=4800\r\nBaud_1=4800\r\nLevel_0=1\r\nLevel_1=2\r\nCell_0_0=a\r\nCell_0_1=a\r\nCell_1_0=a\r\n"
        "Cell_1_1=a\r\nOne_0=5\r\nList=a,b\r\n[Serial_EXPLAIN]\r\nport=the port\r\n";
    const InferredDefinition inferred = Infer(ini);
    EXPECT_EQ(inferred.csv,
              "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
              "1,Serial,port,int,1,0,1,the port,\r\n"
              "2,Serial,rate,double,1,0,9.5,,\r\n"
              "3,Serial,Echo,bool,1,0,TRUE,,\r\n"
              "4,Serial,Name,AnsiString,1,0,COM1,,\r\n"
              "5,Serial,Mask,AnsiString,1,0,0x1F,,\r\n"
              "6,Serial,Baud,int,2,0,4800,,\r\n"
              "7,Serial,Level_0,int,1,0,1,,\r\n"  // different values: kept one by one
              "8,Serial,Level_1,int,1,0,2,,\r\n"
              "9,Serial,Cell,AnsiString,2,2,a,,\r\n"
              "10,Serial,One_0,int,1,0,5,,\r\n");  // a single element is no array the writer makes
    ASSERT_EQ(inferred.leftOut.size(), 1u);
    EXPECT_EQ(inferred.leftOut[0].line, 17u);
    EXPECT_NE(inferred.leftOut[0].text.find("a comma"), std::string::npos);
    // The TIniFile flavour reads hexadecimal integers.
    EXPECT_NE(Infer(ini, ClassReading{true, TemplateSet::Classic}).csv.find("5,Serial,Mask,int,1,0,0x1F,,"), std::string::npos);

    TempFolder folder;
    WriteFileBytes(folder / "Config.ini", ini);
    const std::string merged = WriteIni(inferred.csv, folder / "Config.ini");
    IniDocument before, after;
    before.LoadBytes(ini);
    after.LoadBytes(merged);
    for (const char* key : {"port", "rate", "Echo", "Name", "Mask", "Baud_0", "Level_1", "Cell_1_1", "One_0", "List"})
        EXPECT_EQ(after.ReadString("Serial", key), before.ReadString("Serial", key)) << key;
}

}  // namespace
}  // namespace colvane
