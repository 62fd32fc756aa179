// --validate reads the INI file in pieces, twice: the findings must be those of the same bytes
// held whole, also where lines, CR LF pairs and CP949 pairs straddle two pieces, in a UTF-8 or
// UTF-16 file, and in the lines before the first header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "definition/Definition.h"
#include "schema/IniValidation.h"

namespace colvane {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

constexpr std::string_view kDefinition =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n"
    "2,Serial,Baud,long,2,0,9600,Baud rate,\r\n"
    "3,\xb0\xa1,Cell,double,2,2,0.5,Cell size,\r\n"
    "4,,Loose,bool,1,0,0,Before the headers,\r\n";

std::vector<std::string> Lines(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& f : findings)
        lines.push_back(std::to_string(f.line) + (f.severity == Finding::Severity::Error ? " E " : " W ") + f.text);
    return lines;
}

// The findings of the file read in pieces, and of its bytes held whole.
std::pair<std::vector<std::string>, std::vector<std::string>> BothWays(const std::string& ini) {
    const Definition definition = *Definition::FromBytes(std::string(kDefinition), "Config.csv");
    TempFolder folder;
    WriteFileBytes(folder / "Config.ini", ini);
    std::vector<Finding> pieces;
    EXPECT_TRUE(testing::Done(ValidateIniFile(definition, folder / "Config.ini", ClassReading{}, Companions::Written,
                                              [&](Finding&& f) { pieces.push_back(std::move(f)); })));
    const Result<IniValidation> whole = ValidateIni(definition, ini, ClassReading{});
    EXPECT_TRUE(testing::Done(whole));
    return {Lines(pieces), whole ? Lines(whole->findings) : std::vector<std::string>()};
}

// Many lines, so that the file spans several pieces; every line holds a finding now and then.
std::string LargeFile(std::string_view end, bool pairsAtEnds) {
    std::string ini = "Loose=x" + std::string(end) + "[Serial]" + std::string(end);
    for (int i = 0; i < 60000; ++i) {
        ini += "Port";
        if (pairsAtEnds) ini += "\xb0\xa1";  // a CP949 pair right before "="
        ini += "=" + std::to_string(i % 7 == 0 ? -1 : i) + (i % 5 == 0 ? "x" : "");
        if (pairsAtEnds && i % 3 == 0) ini += "\x81\r";  // a lead byte that takes the CR into the line
        ini += end;
    }
    ini += "[\xb0\xa1]" + std::string(end) + "Cell_0_0=abc" + std::string(end) + "Cell_1_1=2" + std::string(end);
    return ini;
}

TEST(IniValidateStream, PiecesGiveTheFindingsOfTheWholeFile) {
    struct Case {
        const char* what;
        std::string ini;
    };
    const Case cases[] = {
        {"CR LF lines across pieces", LargeFile("\r\n", false)},
        {"LF lines", LargeFile("\n", false)},
        {"lone CR lines, and lead bytes that take a line end", LargeFile("\r", true)},
        {"CP949 pairs with CR LF", LargeFile("\r\n", true)},
        {"a UTF-8 file", "\xef\xbb\xbf" + LargeFile("\r\n", false)},
        {"a UTF-16 file", std::string("\xff\xfe") + "[\0S\0e\0r\0i\0a\0l\0]\0\r\0\n\0P\0o\0r\0t\0=\0x\0\r\0\n\0"},
        {"an empty file", ""},
        {"only the lines before the first header", "Loose=maybe\r\nLoose=1\r\n; c\r\n"},
        {"a line longer than a piece", "[Serial]\r\nPort=" + std::string(600000, '7') + "\r\nBaud_1=2"},
    };
    for (const Case& c : cases) {
        const auto [pieces, whole] = BothWays(c.ini);
        EXPECT_EQ(pieces, whole) << c.what;
        EXPECT_FALSE(whole.empty()) << c.what;
    }
}

TEST(IniValidateStream, TheSectionBeforeTheHeadersStandsAtItsFirstLine) {
    const auto [pieces, whole] = BothWays("; c\r\nLoose=maybe\r\n[Serial]\r\nPort=3\r\n");
    EXPECT_EQ(pieces, whole);
    const std::vector<std::string> expected = {
        "1 W section [\xb0\xa1] is missing; the class reads the defaults of its 1 entry",
        "2 E boolean entry 'Loose' (Type 'bool') holds 'maybe', which is not a truth value it reads; the class reads "
        "only \"FALSE\" and \"0\" as false, case-sensitively, so it reads true",
        "3 W array 'Baud' lacks 2 of its 2 elements ('Baud_0' first); the class reads the default '9600' for them",
    };
    EXPECT_EQ(pieces, expected);
}

TEST(IniValidateStream, AFileThatCannotBeReadIsAFailureAndNoFinding) {
    const Definition definition = *Definition::FromBytes(std::string(kDefinition), "Config.csv");
    TempFolder folder;
    std::vector<Finding> findings;
    const Result<void> missing = ValidateIniFile(definition, folder / "None.ini", ClassReading{}, Companions::Written,
                                                 [&](Finding&& f) { findings.push_back(std::move(f)); });
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.failure().missing);
    EXPECT_TRUE(findings.empty());
}

}  // namespace
}  // namespace colvane
