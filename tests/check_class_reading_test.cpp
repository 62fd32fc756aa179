// What the check says about the chosen class: the default it misreads (the same readings as
// --validate, so a file Ini Gen has just written validates whenever the check is clean), the
// classic literals that are not their cells, and rows as spreadsheets save them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "definition/Definition.h"
#include "inifile/IniDocument.h"
#include "inifile/IniFileWriter.h"
#include "schema/ClassFindings.h"
#include "schema/DefinitionCheck.h"
#include "schema/IniValidation.h"

namespace colvane {
namespace {

using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;

constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";

const ClassChoice kChoices[] = {
    {Flavour::TIniFile, TemplateSet::Classic}, {Flavour::VclProfile, TemplateSet::Classic},
    {Flavour::Mfc, TemplateSet::Classic},      {Flavour::TIniFile, TemplateSet::Mended},
    {Flavour::VclProfile, TemplateSet::Mended}, {Flavour::Mfc, TemplateSet::Mended},
};

std::string ChoiceName(const ClassChoice& c) {
    const char* flavour = c.flavour == Flavour::TIniFile ? "TIniFile" : c.flavour == Flavour::VclProfile ? "VCL profile" : "MFC";
    return std::string(flavour) + (c.templates == TemplateSet::Mended ? ", mended" : ", classic");
}

// Runs the check for `choice` and flattens the findings to "line: text", so that a test compares
// plain strings. The severity is lost on the way. Passing std::nullopt as the class base name
// leaves out the finding about a name that is no identifier.
std::vector<std::string> Findings(const std::string& body, const ClassChoice& choice) {
    std::vector<std::string> lines;
    for (const Finding& f : CheckDefinition(*Definition::FromBytes(std::string(kTitle) + body), std::nullopt, false, &choice))
        lines.push_back(std::to_string(f.line) + ": " + f.text);
    return lines;
}

// The errors --validate reports in the file the INI writer makes from `definition`.
std::size_t ValidationErrorsOfIniGen(const std::string& definition, const ClassChoice& choice) {
    // The INI file goes through the disk: the writer makes it in this folder and its bytes are
    // read back before validating, so the folder has to outlive the read.
    TempFolder folder;
    IniJob job;
    job.iniFile = folder / "Config.ini";
    // The pause is set to zero because the comparison test calls this function for 6 choices, 29
    // rows and 3 shapes, 522 times in all, and a pause would add up.
    job.options.bytePause = std::chrono::milliseconds(0);
    const Definition read = *Definition::FromBytes(definition, "Config.csv");
    EXPECT_TRUE(WriteIniFile(job, read));
    IniDocument document;
    document.LoadBytes(ReadFileBytes(job.iniFile));
    const Result<IniValidation> result = ValidateIni(read, document, ReadingOf(choice));
    EXPECT_TRUE(result);
    std::size_t errors = 0;
    // Findings below Error severity are left out, as the caller asks whether the file validates,
    // not whether the validator has something to remark.
    for (const Finding& f : result->findings) errors += f.severity == Finding::Severity::Error ? 1 : 0;
    return errors;
}

// Ties two code paths together without stating which values are misread: for each combination the
// check of the definition and the validation of the written file must agree. A change to how one
// side reads a type has to be matched on the other, or this test fails for the values where they
// part.
TEST(CheckClassReading, TheCheckIsCleanExactlyWhenTheIniGenFileValidates) {
    struct Row {
        const char* type;
        const char* defaultValue;
    };
    // Well-formed values stand next to near misses such as trailing letters, quoted digits and a
    // number too large for 32 bits. No row says what is expected, since the verdict of one side is
    // the expectation for the other.
    const Row rows[] = {
        {"int", "3"},       {"int", "-7"},     {"long", "+4"},       {"int", "0x10"},   {"int", "12abc"},
        {"int", "$10"},     {"long", "99999999999"}, {"int", "\"5\""}, {"double", "0.5"},  {"double", "1e-07"},
        {"float", "-2.5"},  {"double", "1.5x"}, {"float", "abc"},     {"double", ".5"},  {"double", "5."},
        {"bool", "true"},   {"bool", "false"}, {"BOOL", "TRUE"},     {"BOOL", "FALSE"}, {"bool", "True"},
        {"bool", "0"},      {"BOOL", "1"},     {"bool", "yes"},      {"bool", "2"},     {"bool", "\"0\""},
        {"char", "x"},      {"AnsiString", "anything at all"},       {"cstring", "x"},  {"CString", "y"},
    };
    for (const ClassChoice& choice : kChoices) {
        for (const Row& row : rows) {
            // Dim1 and Dim2 of a scalar, of a one-dimensional entry with 3 elements and of a 2 by
            // 2 entry. For the first row and shape the body is "1,S,K,int,1,0,3,x,".
            for (const char* shape : {",1,0,", ",3,0,", ",2,2,"}) {
                const std::string body = std::string("1,S,K,") + row.type + shape + row.defaultValue + ",x,\r\n";
                SCOPED_TRACE(ChoiceName(choice) + ": " + body);
                std::size_t misread = 0;
                // Other findings can be there too, such as the one about a type name for the
                // CString and cstring rows, so the count takes just the lines that speak of a
                // misreading.
                for (const std::string& line : Findings(body, choice))
                    misread += line.find(" is misread by the ") != std::string::npos ? 1 : 0;
                const std::size_t errors = ValidationErrorsOfIniGen(std::string(kTitle) + body, choice);
                // Whether there is a problem is compared, not the counts: the default of an array
                // stands in several INI entries, so one finding about the row may go with several
                // errors in the file.
                EXPECT_EQ(misread != 0, errors != 0) << misread << " findings, " << errors << " errors";
                EXPECT_LE(misread, 1u);
            }
        }
    }
}

TEST(CheckClassReading, AMisreadDefaultSaysWhatTheChosenClassMakesOfIt) {
    const ClassChoice profile{Flavour::VclProfile, TemplateSet::Classic};
    // The entry has two elements, but the finding is given once for the row. It names the
    // spellings the class reads as false and the value it ends up with, here true for a cell that
    // says false.
    EXPECT_EQ(Findings("13,Log,Flags,bool,2,0,false,x,\r\n", profile),
              std::vector<std::string>{"2: Default \"false\" of the bool entry Flags is misread by the classic VCL profile "
                                       "class from the INI file: the class reads only \"FALSE\" and \"0\" as false, "
                                       "case-sensitively, so it reads true"});
    const ClassChoice tiniFile{Flavour::TIniFile, TemplateSet::Classic};
    // The value read equals the cell here, and still the finding is expected: true comes from the
    // default given to ReadBool, not from the text in the file.
    EXPECT_EQ(Findings("1,Log,On,bool,1,0,true,x,\r\n", tiniFile),
              std::vector<std::string>{"2: Default \"true\" of the bool entry On is misread by the classic TIniFile class "
                                       "from the INI file: ReadBool reads integers only and gives its default, true"});
    // The mended class reads both spellings.
    EXPECT_TRUE(Findings("1,Log,On,bool,1,0,true,x,\r\n2,Log,Off,bool,1,0,false,x,\r\n",
                         ClassChoice{Flavour::Mfc, TemplateSet::Mended})
                    .empty());
}

TEST(CheckClassReading, ClassicLiteralsThatAreNotTheirCellsAreNamed) {
    const ClassChoice classic{Flavour::VclProfile, TemplateSet::Classic};
    struct Case {
        std::string row;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"1,S,Path,AnsiString,1,0,C:\\data\\new,x,\r\n",
         {"2: the classic class's default for Path is not the INI file's: `\\d` and `\\n` in a C++ literal; "
          "--templates mended escapes them"}},
        {"1,S,Dir,AnsiString,1,0,C:\\out\\,x,\r\n",
         {"2: the classic class's default for Dir is not the INI file's: `\\o` and `\\\"` in a C++ literal; "
          "--templates mended escapes them"}},
        {"1,S,Ask,char,1,0,what?\?/,x,\r\n",
         {"2: the classic class's default for Ask is not the INI file's: `?\?/` in a C++ literal; --templates "
          "mended escapes it"}},
        {"1,C:\\x,K,int,1,0,3,x,\r\n",
         {"2: the classic class's section for K is not the INI file's: `\\x` in a C++ literal; --templates mended "
          "escapes it"}},
        // An integer default is no literal, and a row of no type has no read or write line.
        {"1,S,K,int,1,0,3,x,\r\n", {}},
        {"1,S\\,K,Int,3,0,a\\b,x,\r\n", {}},
        // Question marks that make no trigraph, and a percent sign, are the cell.
        {"1,S,K,AnsiString,1,0,?? ?x 100%,x,\r\n", {}},
        {"1,S,K,AnsiString,1,0,x,C:\\dir\\,\r\n",
         {"2: Explain ends in \"\\\", which joins the next line of the generated code to its comment line"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        // A row of type "Int" also brings findings about the unknown type; they are skipped so
        // that `expected` speaks of literals and comments alone.
        for (const std::string& line : Findings(c.row, classic))
            if (line.find("Type \"Int\"") == std::string::npos) found.push_back(line);
        EXPECT_EQ(found, c.expected) << c.row;
    }
    // The mended set escapes the literals: only the comment stays a finding.
    EXPECT_EQ(Findings("1,S,Path,AnsiString,1,0,C:\\data\\new,C:\\,\r\n", ClassChoice{Flavour::Mfc, TemplateSet::Mended}),
              std::vector<std::string>{"2: Explain ends in \"\\\", which joins the next line of the generated code to "
                                       "its comment line"});
}

TEST(CheckSpreadsheetCells, QuotedFieldsAndCellsPastTheEighthCommaAreNamed) {
    const ClassChoice classic{};
    struct Case {
        std::string row;
        std::vector<std::string> expected;
    };
    // A comma ends a cell even between quotes. In the first row "a,b" is split, Default becomes
    // `"a` and Explain `b"`, and the ninth comma leaves "quoted," unread. That Default has a quote
    // at one end only, so no stripping is reported, unlike the second row, where quotes stand at
    // both ends. The lists are compared in order, so a change in the order of the checks shows up
    // here as well.
    const Case cases[] = {
        {"2,S,Q,AnsiString,1,0,\"a,b\",quoted,\r\n",
         {"2: the line holds quoted fields as spreadsheets save them, such as \"a,b\"; the definition has no quoting, "
          "so the row reads as Section \"S\", Key \"Q\", Type \"AnsiString\", Dim1 \"1\", Dim2 \"0\", Default \"\"a\" "
          "and Explain \"b\"\"",
          "2: line has 9 commas: the row is read up to the eighth, and \"quoted,\" after it is not read",
          "2: the classic class's default for Q is not the INI file's: `\"` in a C++ literal; --templates mended "
          "escapes it"}},
        {"1,S,Hi,AnsiString,1,0,\"say \"\"hi\"\"\",x,\r\n",
         {"2: Default \"say \"\"hi\"\"\" is enclosed in double quotes, which the profile functions strip when they "
          "read it",
          "2: the line holds quoted fields as spreadsheets save them, such as \"say \"\"hi\"\"\"; the definition has "
          "no quoting, so the row reads as Section \"S\", Key \"Hi\", Type \"AnsiString\", Dim1 \"1\", Dim2 \"0\", "
          "Default \"\"say \"\"hi\"\"\"\" and Explain \"x\"",
          "2: the classic class's default for Hi is not the INI file's: `\"` in a C++ literal; --templates mended "
          "escapes it"}},
        {"\"1\",\"S\",\"K\",\"int\",\"1\",\"0\",\"3\",\"x\",\r\n",
         {"2: Dim1 \"\"1\"\" is rejected by the INI file writer, which stops here: '\"1\"' is not a valid integer value",
          "2: Dim2 \"\"0\"\" is rejected by the INI file writer, which stops here: '\"0\"' is not a valid integer value",
          "2: Type \"\"int\"\" is known neither to the header nor to ReadIni and SaveIni",
          "2: Type \"\"int\"\" is no type name: the header and ReadIni and SaveIni know the types int, long, double, "
          "float, bool, BOOL, char, AnsiString (and CString the header only, cstring the methods only); did you mean "
          "int?",
          "2: Default \"3\" is enclosed in double quotes, which the profile functions strip when they read it",
          "2: the line holds quoted fields as spreadsheets save them, such as \"1\"; the definition has no quoting, "
          "so the row reads as Section \"\"S\"\", Key \"\"K\"\", Type \"\"int\"\", Dim1 \"\"1\"\", Dim2 \"\"0\"\", "
          "Default \"\"3\"\" and Explain \"\"x\"\""}},
        {"1,S,K,int,1,0,3,x,,,,\r\n", {"2: line has 11 commas: the row is read up to the eighth, and \",,,\" after it is not read"}},
        {"1,S,K,int,1,0,3,x,extra\r\n", {"2: the text \"extra\" after the eighth comma is not read"}},
        // Blanks after the eighth comma, and a quote that opens no field, are nothing.
        {"1,S,K,int,1,0,3,x,  \r\n", {}},
        {"1,S,K,AnsiString,1,0,5\" screen,x,\r\n",
         {"2: the classic class's default for K is not the INI file's: `\"` in a C++ literal; --templates mended "
          "escapes it"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Findings(c.row, classic), c.expected) << c.row;
}

TEST(CheckClassReading, TheCommandLineJudgesTheChosenClass) {
    TempFolder folder;
    const std::string definition = folder / "Config.csv";
    testing::WriteFileBytes(definition, std::string(kTitle) + "1,Log,Flags,bool,2,0,false,x,\r\n");
    // The classic profile and MFC classes misread it; TIniFile reads it as its default, true.
    for (const char* tool : {"vcl", "mfc"}) {
        const auto check = RunGen({"--check", "--strict", "--tool", tool, definition});
        EXPECT_EQ(check.status, 1) << tool;
        // With --check the findings go to standard output; the run without --check further down is
        // expected to give them on standard error instead.
        EXPECT_NE(check.out.find("misread by the classic"), std::string::npos) << check.out;
    }
    const auto mended = RunGen({"--check", "--strict", "--templates", "mended", "--tool", "mfc", definition});
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_EQ(mended.out, "");
    // Every run reports it as --check does, and --strict writes nothing.
    const auto run = RunGen({"--strict", "--ini-function", "vcl", definition, folder / "out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("misread by the classic TIniFile class"), std::string::npos) << run.err;
    // The refusal comes before the INI file is created, so a failed strict run leaves no out.ini
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.ini"));
}

}  // namespace
}  // namespace colvane
