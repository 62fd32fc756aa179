// The Markdown reference of the entries: its escaping, the INI keys per shape, and the sizes
// converted exactly where the INI file writer converts them.
#include <gtest/gtest.h>

#include <string>

#include "ResultAssert.h"
#include "codegen/ReferenceTable.h"
#include "definition/IntegerConversion.h"

namespace colvane {
namespace {

// Builds definitions from CSV text in memory, renders them as a Markdown table and compares the
// result byte for byte. Each body goes below this title line; the two size columns then decide the
// shape and the INI keys shown. A size that cannot be converted gives a Failure with file and line
// instead of a table.
constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
constexpr std::string_view kHead =
    "| Section | Key | Type | Shape | INI keys | Default | Comment |\n|---|---|---|---|---|---|---|\n";

// A failure is recorded here and gives an empty string, so the caller's comparison fails too
// instead of reading a missing value.
std::string Table(std::string_view body) {
    const Result<std::string> table = ReferenceTableText(*Definition::FromBytes(std::string(kTitle) + std::string(body)));
    EXPECT_TRUE(testing::Done(table));
    return table ? *table : std::string();
}

TEST(ReferenceTable, EscapesPipesMarkupAndTheBackslashesBeforeThem) {
    struct Case {
        std::string_view text;
        std::string_view escaped;
    };
    // Each backslash is doubled and each pipe gets its own, so a\|b becomes a\\\|b. An underscore
    // between letters or digits stays bare, as in Baud_0_1; at the edge of a word it is escaped.
    const Case cases[] = {
        {"plain", "plain"}, {"a|b", "a\\|b"}, {"C:\\dir", "C:\\\\dir"}, {"end\\", "end\\\\"},
        {"a\\|b", "a\\\\\\|b"}, {"||", "\\|\\|"}, {"", ""},
        {"*em*", "\\*em\\*"}, {"<b>x</b>", "\\<b\\>x\\</b\\>"}, {"`code`", "\\`code\\`"},
        {"[link](x)", "\\[link\\](x)"}, {"a & b ~~c~~", "a \\& b \\~\\~c\\~\\~"},
        {"Baud_0_1", "Baud_0_1"}, {"_x_", "\\_x\\_"}, {"rate _", "rate \\_"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeTableCell(c.text), c.escaped) << c.text;
}

TEST(ReferenceTable, ListsTheIniKeysAsTheWriterWritesThemForEachShape) {
    struct Case {
        std::string_view row;
        std::string_view line;
    };
    // A first size of 1 or less is a scalar whatever the second says. Otherwise keys run from 0 to
    // size - 1: 0x10 is 16 and ends at Baud_15, and 2 by 3 ends at Cell_1_2.
    const Case cases[] = {
        {"1,S,Port,int,1,7,3,x,", "| S | Port | int | scalar | Port | 3 | x |"},
        {"1,S,Port,int,-3,0,3,x,", "| S | Port | int | scalar | Port | 3 | x |"},
        {"1,S,Port,int,01,0,3,x,", "| S | Port | int | scalar | Port | 3 | x |"},
        {"1,S,Baud,long,2,1,9600,x,", "| S | Baud | long | 2 | Baud_0 \xE2\x80\xA6 Baud_1 | 9600 | x |"},
        {"1,S,Baud,long,0x10,0,9600,x,", "| S | Baud | long | 16 | Baud_0 \xE2\x80\xA6 Baud_15 | 9600 | x |"},
        {"1,G,Cell,double,2,3,0.5,x,", "| G | Cell | double | 2 \xC3\x97 3 | Cell_0_0 \xE2\x80\xA6 Cell_1_2 | 0.5 | x |"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Table(std::string(c.row) + "\n"), std::string(kHead) + std::string(c.line) + "\n") << c.row;
    }
}

TEST(ReferenceTable, AnEmptyDefinitionGivesTheHeadAlone) { EXPECT_EQ(Table(""), kHead); }

TEST(ReferenceTable, ASizeTheWriterRejectsFailsEvenInALineThatIsNoRow) {
    // The second body has an empty Dim2 in a line cut short; the third has a good row first, which
    // does not save the table.
    for (std::string_view body : {"1,S,A,int,abc,0,3,x,\n", "1,S,A,int,1,,\n", "1,S,A,int,1,0,3,x,\n2,S,B,int,q,"}) {
        const Result<std::string> table =
            ReferenceTableText(*Definition::FromBytes(std::string(kTitle) + std::string(body), "D.csv"));
        ASSERT_FALSE(table) << body;
        EXPECT_EQ(table.failure().file, "D.csv");
        EXPECT_NE(table.failure().line, 0u) << body;
    }
}

}  // namespace
}  // namespace colvane
