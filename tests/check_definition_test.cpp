// The definition check: every finding against a hand-written report, and the cases around each.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "definition/Definition.h"
#include "schema/ClassFindings.h"
#include "schema/DefinitionCheck.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TestDataPath;

constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

// Gives the findings as "line: text" in the order the check yields them. `name` defaults to a
// valid identifier, so the class-name finding stays out unless a test passes a bad name. No class
// choice is passed, and the case with quotes inside a default shows that classic literals are then
// still judged.
std::vector<std::string> Report(const std::string& body, std::optional<std::string_view> name = "Config") {
    std::vector<std::string> lines;
    for (const Finding& finding : CheckDefinition(*Definition::FromBytes(std::string(kTitle) + body), name))
        lines.push_back(std::to_string(finding.line) + ": " + finding.text);
    return lines;
}

TEST(CheckReport, EveryFindingMatchesTheHandWrittenReport) {
    const std::string folder = TestDataPath("golden/check_findings");
    // The program runs inside the folder, so definition.csv is given without a path. 2Config
    // starts with a digit and is no identifier, which gives the check a class name to object to as
    // well.
    const auto result = RunGen({"--check", "--class", "2Config", "definition.csv"}, folder);
    EXPECT_EQ(result.status, 1) << result.err;  // it holds errors, not only warnings
    // The report is compared byte for byte. Standard error must stay empty, as findings are the
    // result of --check and not a failure of the program.
    EXPECT_TRUE(BytesEqual(ReadFileBytes(folder + "/expected.txt"), result.out));
    EXPECT_EQ(result.err, "");
}

TEST(CheckReport, StrictTurnsFindingsIntoFailure) {
    struct Case {
        const char* folder;
        bool strict;
        int status;
    };
    // --strict makes no difference in these four cases: errors fail by themselves, and a clean
    // definition has nothing to refuse. What --strict does change, the outcome of a warning, is
    // tested with Octal.csv in the array size test.
    const Case cases[] = {
        {"golden/check_findings", false, 1},  // errors fail even without --strict
        {"golden/check_findings", true, 1},
        {"golden/check_clean", false, 0},
        {"golden/check_clean", true, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--check"};
        if (c.strict) args.push_back("--strict");
        args.push_back("definition.csv");
        const auto result = RunGen(args, TestDataPath(c.folder));
        EXPECT_EQ(result.status, c.status) << c.folder << (c.strict ? " --strict" : "") << "\n" << result.err;
    }
}

TEST(CheckReport, CleanDefinitionGivesNoFindings) {
    // Korean cells, keys told apart only by a CP949 trail byte, arrays, empty lines, the old end mark.
    const auto result = RunGen({"--check", "definition.csv"}, TestDataPath("golden/check_clean"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(CheckReport, MissingDefinitionIsAnErrorNamingTheFile) {
    const auto result = RunGen({"--check", "/nonexistent/Nowhere.csv"});
    EXPECT_EQ(result.status, 1);
    // One line in all, so the path and the reason have to share it. The reason comes from a helper
    // rather than a literal, since system messages differ between platforms.
    EXPECT_EQ(testing::CountLines(result.err), 1u) << result.err;
    EXPECT_NE(result.err.find("/nonexistent/Nowhere.csv"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(testing::MissingPathReason("/nonexistent/Nowhere.csv")), std::string::npos) << result.err;
}

// `what` is printed when the case fails. `expected` is the complete report in order, with an empty
// list meaning no finding, so a case also fails on a finding that is not listed.
struct CheckCase {
    const char* what;
    std::string body;  // the lines after the title line
    std::vector<std::string> expected;
};

class CheckCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, ReportsExactlyTheseLines) {
    EXPECT_EQ(Report(GetParam().body), GetParam().expected) << GetParam().what;
}

// googletest takes letters, digits and underscores in the name of a parameterised test, and `what`
// holds spaces and commas, so the index is used. It counts within one group, and a case inserted
// in the middle renames those after it.
std::string CaseName(const ::testing::TestParamInfo<CheckCase>& param) { return "Case" + std::to_string(param.index); }

const std::string kNoRow7 = "line has 7 commas and gives no row; a row needs eight, the last one after Explain";

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckCases,
    ::testing::Values(
        CheckCase{"a short line does not hide the next one",
                  "1,S,A,int,1,0,3,x\n2,S,B,int,1,0,3,y,\n",
                  {"2: " + kNoRow7}},
        CheckCase{"text without any comma is reported, empty lines are not",
                  "\n\njust words\n\n1,S,A,int,1,0,3,x,\n",
                  {"4: line has 0 commas and gives no row; a row needs eight, the last one after Explain"}},
        CheckCase{"a last line without line end and too few commas",
                  "1,S,A,int,1,0,3,x,\n2,S,B,int",
                  {"3: line has 3 commas and gives no row; a row needs eight, the last one after Explain"}},
        CheckCase{"a last line without line end that has its eighth comma", "1,S,A,int,1,0,3,x,", {}},
        CheckCase{"the INI writer converts the sizes of a line that never becomes a row",
                  "1,S,A,int,x,\n",
                  {"2: Dim1 \"x\" is rejected by the INI file writer, which stops here: 'x' is not a valid integer value",
                   "2: line has 5 commas and gives no row; a row needs eight, the last one after Explain"}},
        CheckCase{"cells are read trimmed, as the generators read them", "1, S , A , int , 2 , 0 ,3,x,\n", {}},
        CheckCase{"sizes that all readings agree on",
                  "1,S,A,int,5,1,0,x,\n2,S,B,int,0x2,0,0,x,\n3,S,C,int,2,3,0,x,\n4,S,D,int,0,1,0,x,\n",
                  {}}),
    CaseName);

// The C++ code takes a size by its text, the INI writer by the number it converts to. That is why
// Dim2 "1" passes in the group above while "01" is reported: as a number it is 1, as text it is an
// array bound. In the same way -3 is a bound in the code but a scalar to the writer. An empty Dim2
// has two findings, one for the writer and one for the C++ code.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CheckCases,
    ::testing::Values(
        CheckCase{"Dim2 read as a bound by the C++ code, as 1 by the INI writer",
                  "1,S,A,int,3,01,0,x,\n",
                  {"2: Dim2 \"01\" is an array bound in the C++ code but the size 1 (a one-dimensional entry) in the INI file"}},
        CheckCase{"a negative size",
                  "1,S,A,int,-3,0,0,x,\n",
                  {"2: Dim1 \"-3\" is an array bound in the C++ code but the size -3 (a scalar entry) in the INI file"}},
        CheckCase{"an empty Dim2 of an array",
                  "1,S,A,int,3,,0,x,\n",
                  {"2: Dim2 \"\" is rejected by the INI file writer, which stops here: '' is not a valid integer value",
                   "2: empty Dim2: the header declares \"[]\" and ReadIni and SaveIni loop to an empty bound"}},
        CheckCase{"an empty Dim2 of a scalar",
                  "1,S,A,int,1,,0,x,\n",
                  {"2: Dim2 \"\" is rejected by the INI file writer, which stops here: '' is not a valid integer value",
                   "2: Dim1 \"1\" with Dim2 \"\": the header declares \"[]\" but ReadIni and SaveIni treat the entry as scalar"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Names, CheckCases,
    ::testing::Values(
        CheckCase{"section and key case are folded",
                  "1,Serial,Port,int,1,0,3,x,\n2,SERIAL,port,int,1,0,3,y,\n3,serial,PORT,int,1,0,3,z,\n",
                  {"3: Section \"SERIAL\" and Key \"port\" repeat line 2; the INI file keeps one entry for both",
                   "4: Section \"serial\" and Key \"PORT\" repeat line 2; the INI file keeps one entry for both"}},
        CheckCase{"a CP949 trail byte is never folded",
                  "1,S,\x81\x41,int,1,0,3,x,\n2,S,\x81\x61,int,1,0,3,y,\n",
                  {}},
        CheckCase{"an ASCII letter after a double-byte character is folded",
                  "1,S,\xb0\xa1" "A,int,1,0,3,x,\n2,S,\xb0\xa1" "a,int,1,0,3,y,\n",
                  {"3: Section \"S\" and Key \"\xb0\xa1" "a\" repeat line 2; the INI file keeps one entry for both"}},
        CheckCase{"the same key in another section is no repeat", "1,A,Port,int,1,0,3,x,\n2,B,Port,int,1,0,3,y,\n", {}},
        CheckCase{"a key that would read as a comment",
                  "1,S,;Port,int,1,0,3,x,\n",
                  {"2: Key \";Port\" starts with \";\", which makes its INI line a comment; the INI reader could "
                   "never find it again, so --ini refuses the row"}},
        CheckCase{"a key after blanks is trimmed: a comment still",
                  "1,S, \x0B;Port,int,1,0,3,x,\n",
                  {"2: Key \";Port\" starts with \";\", which makes its INI line a comment; the INI reader could "
                   "never find it again, so --ini refuses the row"}},
        CheckCase{"a key that would read as a header",
                  "1,S,[Port],int,1,0,3,x,\n",
                  {"2: Key \"[Port]\" starts with \"[\", which makes its INI line a section header; the INI reader "
                   "could never find it again, so --ini refuses the row"}},
        CheckCase{"a key holding =",
                  "1,S,Po=rt,int,1,0,3,x,\n",
                  {"2: Key \"Po=rt\" holds \"=\", which ends a key in the INI file; the INI reader could never find "
                   "it again, so --ini refuses the row"}},
        // The reader takes a header's name up to its last "]", so "[S]x]" is read back as "S]x".
        CheckCase{"a section holding ] is read back whole", "1,S]x,Port,int,1,0,3,x,\n", {}},
        CheckCase{"quotes inside a default are kept by the reading, and end the classic literal",
                  "1,S,A,AnsiString,1,0,a \"b\" c,x,\n",
                  {"2: the classic class's default for A is not the INI file's: `\"` in a C++ literal; --templates "
                   "mended escapes it"}}),
    CaseName);

// An end byte is worth a finding when it hides something. As the very last byte after complete
// rows neither 0x1A nor 0xFF does; inside a row, or with rows behind it, it does. The cut line is
// not reported a second time for its missing commas, and the rows behind the byte bring no
// findings of their own.
INSTANTIATE_TEST_SUITE_P(
    DataEnd, CheckCases,
    ::testing::Values(
        CheckCase{"a 0x1A inside the file cuts it",
                  "1,S,A,int,1,0,3,x,\n2,S,B,\x1a,1,0,3,y,\n3,S,C,int,1,0,3,z,\n",
                  {"3: a byte 0x1A ends the input here; nothing from it on is read"}},
        CheckCase{"a 0x1A as the very last byte is the old end mark", "1,S,A,int,1,0,3,x,\n\x1a", {}},
        CheckCase{"a 0xFF right after a complete row still hides what follows",
                  "1,S,A,int,1,0,3,x,\xff\n2,S,B,int,1,0,3,y,\n",
                  {"2: a byte 0xFF ends the data here; nothing from it on is read"}},
        CheckCase{"a 0xFF as the very last byte after complete rows cuts nothing", "1,S,A,int,1,0,3,x,\n\xff", {}},
        CheckCase{"a 0xFF as the very last byte inside a row cuts it",
                  "1,S,A,int,1,0,3,x,\n2,S,B\xff",
                  {"3: a byte 0xFF ends the data here; nothing from it on is read"}}),
    CaseName);

using namespace std::string_literals;

std::string TooMany(const char* dim1, const char* dim2, const char* entries) {
    return std::string("2: Dim1 \"") + dim1 + "\" and Dim2 \"" + dim2 + "\" make the INI file writer write " + entries +
           " entries for this row, more than 1000000";
}

// Past the writer's bound, which --ini refuses before it allocates anything.
std::string Refused(const char* dim1, const char* dim2, const char* elements) {
    // This message counts elements where TooMany counts entries, three to an element. A row past
    // the bound gets this finding alone, not both.
    return std::string("2: Dim1 \"") + dim1 + "\" and Dim2 \"" + dim2 + "\" give the row " + elements +
           " elements; the INI file writer takes at most 1000000 elements a row, so --ini refuses the definition";
}

// The writer makes three entries for an element: 333333 elements give 999999 and pass, 333334 give
// 1000002 and are reported, and 1000 by 334 give 334000 elements and 1002000 entries. 1000 by 1000
// is exactly at the bound of 1000000 elements, so it is counted but not refused. 2147483647
// squared is 4611686014132420609, so the product needs 64-bit arithmetic. A line with too few
// commas is not counted, whatever its sizes.
INSTANTIATE_TEST_SUITE_P(
    EntryCount, CheckCases,
    ::testing::Values(
        CheckCase{"one-dimensional, just at the limit", "1,S,A,int,333333,0,0,x,\n", {}},
        CheckCase{"one-dimensional, just past it", "1,S,A,int,333334,1,0,x,\n", {TooMany("333334", "1", "1000002")}},
        CheckCase{"two-dimensional sizes multiply", "1,S,A,int,1000,334,0,x,\n", {TooMany("1000", "334", "1002000")}},
        CheckCase{"the largest size, in hexadecimal as the writer reads it",
                  "1,S,A,int,0x7FFFFFFF,0,0,x,\n",
                  {Refused("0x7FFFFFFF", "0", "2147483647")}},
        CheckCase{"both sizes at their largest do not overflow the count",
                  "1,S,A,int,2147483647,2147483647,0,x,\n",
                  {Refused("2147483647", "2147483647", "4611686014132420609")}},
        CheckCase{"the writer's bound, just within", "1,S,A,int,1000,1000,0,x,\n", {TooMany("1000", "1000", "3000000")}},
        CheckCase{"the writer's bound, just past it", "1,S,A,int,1000001,0,0,x,\n", {Refused("1000001", "0", "1000001")}},
        CheckCase{"a scalar writes three entries whatever Dim2 holds",
                  "1,S,A,int,0,999999999,0,x,\n",
                  {"2: Dim1 \"0\" with Dim2 \"999999999\": the header declares \"[999999999]\" but ReadIni and SaveIni "
                   "treat the entry as scalar"}},
        CheckCase{"the size of a short line is not counted", "1,S,A,int,999999999,0\n", {"2: line has 5 commas and gives no row; a row needs eight, the last one after Explain"}}),
    CaseName);

// The bodies with NUL bytes carry the suffix `s`, as a plain literal would end at the first NUL
// when it becomes a std::string. The literal is split between \0 and 4 because \04 would be one
// octal escape. A NUL at the edge of a cell is trimmed away; one inside is kept and reported.
// Columns with the same trouble share one finding. The type with the stray byte 0x80 is also
// unknown, so its row has three findings.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CheckCases,
    ::testing::Values(
        CheckCase{"a NUL inside a key", "1,S,K\0ey,int,1,0,3,x,\n"s,
                  {"2: Key holds a NUL byte, which the generators copy into the class and the INI file as it stands"}},
        CheckCase{"NUL bytes in two columns are one finding; a trimmed one is none", "1,S\0,K,AnsiString,1,0,3\0" "4,x\0y,\n"s,
                  {"2: Default and Explain hold a NUL byte, which the generators copy into the class and the INI file "
                   "as it stands"}},
        CheckCase{"a NUL at the edge of a cell is trimmed away, and No reaches no output",
                  "1\0,\0S,K\0,int,1,0,3,x,\n"s, {}},
        CheckCase{"Korean CP949 text, with trail bytes in the ASCII letter range", "1,\xc7\xd1,\x81\x41,AnsiString,1,0,\xb0\xa1,x,\n", {}},
        CheckCase{"a UTF-8 file is reported as a whole, by the text-encoding check, not row by row",
                  "1,S,K,int,1,0,3,\xed\x95\x9c,\n", {}},
        CheckCase{"a lead byte without its trail byte", "1,S,K\xb0,int,1,0,3,x,\n",
                  {"2: Key holds bytes that are not CP949 text; the outputs get them as they stand"}},
        CheckCase{"bytes that no CP949 character starts with, in three columns",
                  "1,\x80S,K,\x80int,1,0,3,x\x80,\n",
                  {"2: Type \"\x80int\" is known neither to the header nor to ReadIni and SaveIni",
                   "2: Type \"\x80int\" is no type name: the header and ReadIni and SaveIni know the types int, long, "
                   "double, float, bool, BOOL, char, AnsiString (and CString the header only, cstring the methods "
                   "only); did you mean int?",
                   "2: Section, Type and Explain hold bytes that are not CP949 text; the outputs get them as they stand"}}),
    CaseName);

TEST(CheckTypes, EachUnknownNameSaysWhichGeneratorsMissIt) {
    struct Case {
        const char* type;
        const char* expected;  // empty: no finding
    };
    // The header and the methods each have their own set of known types, and the two spellings of
    // cstring are in one set each. Names are compared with their case, so "Int" is in neither.
    const Case cases[] = {
        {"int", ""}, {"long", ""}, {"bool", ""}, {"BOOL", ""}, {"double", ""}, {"float", ""},
        {"AnsiString", ""}, {"char", ""},
        {"CString", "Type \"CString\" is known to the header only: ReadIni and SaveIni treat the entry as of no type"},
        {"cstring", "Type \"cstring\" is known to ReadIni and SaveIni only: the header declares \"K\" without a type"},
        {"Int", "Type \"Int\" is known neither to the header nor to ReadIni and SaveIni"},
        {"", "Type \"\" is known neither to the header nor to ReadIni and SaveIni"},
    };
    for (const Case& c : cases) {
        const auto lines = Report(std::string("1,S,K,") + c.type + ",1,0,1,x,\n");
        if (*c.expected == '\0') {
            EXPECT_TRUE(lines.empty()) << c.type;
        } else {
            ASSERT_FALSE(lines.empty()) << c.type;
            // Just the first finding is compared: for a name that is no type a second one follows,
            // listing the known names, which the next test checks.
            EXPECT_EQ(lines[0], std::string("2: ") + c.expected) << c.type;
        }
    }
}

TEST(CheckTypes, AnUnknownNameListsTheKnownOnesAndTheNearest) {
    const std::string classicNames =
        "the header and ReadIni and SaveIni know the types int, long, double, float, bool, BOOL, char, AnsiString "
        "(and CString the header only, cstring the methods only)";
    struct Case {
        const char* type;
        const char* suggestion;  // empty: none is close enough
    };
    // A letter left out, swapped or in the wrong case still leads to a suggestion. "short" and
    // "integer" get none although they look like type names, and neither do "" and "x".
    const Case cases[] = {
        {"bol", "bool"}, {"Int", "int"}, {"flaot", "float"}, {"Doubel", "double"}, {"chr", "char"},
        {"AnsiStrng", "AnsiString"}, {"lng", "long"}, {"short", ""}, {"", ""}, {"integer", ""}, {"x", ""},
    };
    for (const Case& c : cases) {
        const auto lines = Report(std::string("1,S,Debug,") + c.type + ",1,0,1,x,\n");
        ASSERT_EQ(lines.size(), 2u) << c.type;
        const std::string suggestion = *c.suggestion ? std::string("; did you mean ") + c.suggestion + "?" : "";
        EXPECT_EQ(lines[1], std::string("2: Type \"") + c.type + "\" is no type name: " + classicNames + suggestion);
    }
    // The mended set knows both string spellings, and suggests them.
    const ClassChoice mended{Flavour::VclProfile, TemplateSet::Mended};
    // The known names depend on the class choice, which Report does not take, so the check is
    // called directly. "strng" lacks two letters of cstring.
    const auto findings = CheckDefinition(*Definition::FromBytes(std::string(kTitle) + "1,S,K,strng,1,0,1,x,\n"),
                                          std::nullopt, false, &mended);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1].text,
              "Type \"strng\" is no type name: the header and ReadIni and SaveIni know the types int, long, double, "
              "float, bool, BOOL, char, AnsiString, CString and cstring; did you mean cstring?");
}

TEST(CheckClassName, OnlyIdentifiersThatAreNoKeywordsPass) {
    struct Case {
        std::string name;
        bool identifier;
    };
    // Korean in CP949: Hangul syllables (KS X 1001 and the extended ones), jamo and Hanja are
    // letters; symbols, the Hangul filler and bytes that are no CP949 are not.
    const Case cases[] = {
        {"Config", true}, {"_config2", true}, {"C", true}, {"", false}, {"2Config", false},
        {"my-class", false}, {"data.ini", false}, {"int", false}, {"class", false},
        {"Con fig", false},
        {"\xBC\xB3\xC1\xA4", true},          // 설정
        {"\xB0\xA1", true},                   // 가
        {"\xBC\xB3\xC1\xA4" "2", true},       // 설정2
        {"Config\xBC\xB3", true},             // Config설
        {"\x8C\x63", true},                   // 똠, a syllable KS X 1001 lacks
        {"\xA4\xA1\xA4\xBF", true},          // ㄱㅏ, compatibility jamo
        {"\xB4\xEB\xC7\xD1", true},          // 대한
        {"\xCA\xA1", true},                   // 伽, Hanja
        {"2\xBC\xB3", false},                 // a digit first
        {"\xA1\xDA", false},                  // ★
        {"\xA4\xD4", false},                  // the Hangul filler
        {"\xA3\xB1", false},                  // a full-width digit 1
        {"\xBC", false},                       // a lead byte alone
        {"\xFF\xFF", false},                  // no CP949
    };
    for (const Case& c : cases) EXPECT_EQ(IsCppIdentifier(c.name), c.identifier) << "'" << c.name << "'";

    EXPECT_EQ(Report("", "data.ini"),
              std::vector<std::string>{"0: class base name \"data.ini\" is not a C++ identifier; the generated code "
                                       "names the class and its instance with it"});
    EXPECT_TRUE(Report("", std::nullopt).empty());
}

TEST(CheckTitle, A1AInTheTitleLineLeavesNoData) {
    EXPECT_EQ(Report("").size(), 0u);
    const auto findings = CheckDefinition(*Definition::FromBytes("No,Section\x1a,Key\n1,S,A,int,1,0,3,x,\n"), "Config");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 1u);
}

// Sizes the INI file writer converts as the platform does ("010" is ten, "$10" sixteen) but
// the compiler reads as C++ literals in the header's bounds and the methods' loops: a value
// that differs is a warning, a bound that does not compile an error; the generators still
// write both as they stand.
TEST(CheckArraySizes, NameWhatTheWriterAndTheCompilerTakeDifferently) {
    struct Case {
        const char* dims;  // Dim1,Dim2
        std::string expected;  // "" for no finding
        bool error;
    };
    // 010 is ten to the writer and 8 to the compiler; it compiles, so it is a warning. 09 is no
    // valid octal number, and $10 and x10 are no C++ integer literals, so the header's bound does
    // not compile and the finding is an error. 0x10 means 16 to both and +12 means 12, so they
    // pass.
    const Case cases[] = {
        {"010,0", "Dim1 \"010\" is the size 10 to the INI file writer, but the C++ compiler reads \"[010]\" as the octal 8, "
                  "so the class holds 8 elements", false},
        {"$10,0", "Dim1 \"$10\" is the size 16 to the INI file writer, but the header's \"[$10]\" does not compile", true},
        {"x10,0", "Dim1 \"x10\" is the size 16 to the INI file writer, but the header's \"[x10]\" does not compile", true},
        {"09,0", "Dim1 \"09\" is the size 9 to the INI file writer, but the header's \"[09]\" does not compile", true},
        {"4,010", "Dim2 \"010\" is the size 10 to the INI file writer, but the C++ compiler reads \"[010]\" as the octal 8, "
                  "so the class holds 8 elements", false},
        {"4,$2", "Dim2 \"$2\" is the size 2 to the INI file writer, but the header's \"[$2]\" does not compile", true},
        {"0x10,0", "", false},
        {"0X1f,0", "", false},
        {"+12,0", "", false},
        {"12,0", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dims);
        const std::string body = std::string("1,S,K,int,") + c.dims + ",0,x,\n";
        const std::vector<Finding> findings = CheckDefinition(*Definition::FromBytes(std::string(kTitle) + body), "Config");
        if (c.expected.empty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // reached for an empty list.
            EXPECT_TRUE(findings.empty()) << findings.front().text;
            continue;
        }
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].line, 2u);
        EXPECT_EQ(findings[0].text, c.expected);
        EXPECT_EQ(findings[0].severity == Finding::Severity::Error, c.error);
    }
    // --check fails on the error without --strict, and --strict refuses the warning too.
    testing::TempFolder folder;
    testing::WriteFileBytes(folder / "Octal.csv", std::string(kTitle) + "1,S,K,int,010,0,0,x,\n");
    testing::WriteFileBytes(folder / "Dollar.csv", std::string(kTitle) + "1,S,K,int,$10,0,0,x,\n");
    EXPECT_EQ(RunGen({"--check", "Octal.csv"}, folder.path()).status, 0);
    EXPECT_EQ(RunGen({"--check", "--strict", "Octal.csv"}, folder.path()).status, 1);
    EXPECT_EQ(RunGen({"--check", "Dollar.csv"}, folder.path()).status, 1);
    const auto strictRun = RunGen({"--strict", "Octal.csv", "Octal"}, folder.path());
    EXPECT_EQ(strictRun.status, 1);
    // Just the two input files are left: the strict run stopped before it wrote an output.
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Dollar.csv", "Octal.csv"}));
}

}  // namespace
}  // namespace colvane
