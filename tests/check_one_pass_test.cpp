// The check in the pass that reads the definition: the same findings, in the same order, as the
// check of a definition already read, also where rows wait in a batch for their repeat look-ups
// while short lines, rejected sizes and the text encoding's findings fall between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/Definition.h"
#include "schema/DefinitionCheck.h"
#include "schema/DefinitionFindings.h"

namespace colvane {
namespace {

using namespace std::string_literals;

std::vector<std::string> Lines(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) lines.push_back(std::to_string(finding.line) + ": " + finding.text);
    return lines;
}

// The findings every run reports, once from a check given to the read and once after it.
struct BothWays {
    std::vector<std::string> duringRead;
    std::vector<std::string> afterRead;
};
// Runs the check twice over the same bytes: once as the visitor of a read, collecting findings in
// the order the callback gets them, and once through DefinitionFindings on a definition read
// without a visitor. No state passes from one run to the other, so equal lists mean that both ways
// agree.
BothWays Findings(const std::string& bytes, std::optional<std::string_view> name = "Config") {
    std::vector<Finding> during;
    // The callback writes to during, which is declared before check and so outlives it.
    DefinitionCheck check(FindingsScope(name, false), [&](Finding&& finding) { during.push_back(std::move(finding)); });
    const Result<Definition> read = Definition::FromBytes(bytes, "Config.csv", &check);
    EXPECT_TRUE(read.ok());
    return {Lines(during), Lines(DefinitionFindings(*Definition::FromBytes(bytes, "Config.csv"), name, false))};
}

const std::string kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
// Only the start of the text: the test below appends the key and the closing words.
const std::string kCstring = "Type \"cstring\" is known to ReadIni and SaveIni only: the header declares \"";

TEST(CheckOnePass, FindingsKeepTheirLinesOrderAcrossManyRows) {
    // Line n holds row n - 2. Every 9th row is a cstring, every 50th repeats the row 25 before
    // it, line 100 is short, line 131 has a size the writer rejects, line 200 holds a lone lead
    // byte; the UTF-8 text at line 300 comes after a 0x1A, where the data has ended.
    std::string body;
    std::vector<std::string> expected;
    for (int line = 2; line < 260; ++line) {
        const int row = line - 2;
        if (line == 100) {
            body += "short,line\r\n";
            expected.push_back("100: line has 1 comma and gives no row; a row needs eight, the last one after Explain");
            continue;
        }
        const bool repeat = row % 50 == 49;
        const std::string key = "Key" + std::to_string(repeat ? row - 25 : row);
        const std::string type = row % 9 == 0 ? "cstring" : "int";
        const std::string dim1 = line == 131 ? "x" : "1";
        // The comma that follows 0x81 cannot complete a CP949 character. It must still end the
        // cell, or the row would lose one of its eight commas.
        const std::string explain = line == 200 ? "c\x81" : "c";
        body += std::to_string(row) + ",Sec," + key + "," + type + "," + dim1 + ",0,3," + explain + ",\r\n";
        const std::string at = std::to_string(line) + ": ";
        if (line == 131)
            expected.push_back(at + "Dim1 \"x\" is rejected by the INI file writer, which stops here: 'x' is not a valid integer value");
        if (type == "cstring") expected.push_back(at + kCstring + key + "\" without a type");
        if (repeat) {
            expected.push_back(at + "Section \"Sec\" and Key \"" + key + "\" repeat line " + std::to_string(line - 25) +
                               "; the INI file keeps one entry for both");
        }
        if (line == 200) expected.push_back(at + "Explain holds bytes that are not CP949 text; the outputs get them as they stand");
    }
    body += "\x1a\n\xea\xb0\x80\n";
    expected.push_back("260: a byte 0x1A ends the input here; nothing from it on is read");
    const BothWays found = Findings(kTitle + body);
    EXPECT_EQ(found.duringRead, expected);
    EXPECT_EQ(found.afterRead, expected);
}

TEST(CheckOnePass, FileWideFindingsComeAheadOfTheirLine) {
    const std::string utf8Rows = "1,S,A,int,1,0,3,\xea\xb0\x80,\n2,S,B,cstring,1,0,3,x,\n";
    const std::string kUtf8 = "UTF-8 text from here on, not CP949: the class and the INI file would get its bytes as they "
                              "stand, and the generated code reads them as CP949; save the definition as CP949, or convert "
                              "it with colvane-gen --input-encoding utf-8";
    const std::string kBom = "a UTF-8 byte-order mark starts the file: it was saved as UTF-8, not as the CP949 that every "
                             "output holds; save the definition as CP949, or convert it with colvane-gen --input-encoding utf-8";
    const std::string kClass = "class base name \"1 bad\" is not a C++ identifier; the generated code names the class and "
                               "its instance with it";
    const std::string kType = "Type \"cstring\" is known to ReadIni and SaveIni only: the header declares \"B\" without a type";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"UTF-8 text in a row: its finding before the row's, no CP949 judgement of its cells",
         "No,S\n0,S,Z,cstring,1,0,3,x,\n" + utf8Rows,
         {"0: " + kClass, "2: Type \"cstring\" is known to ReadIni and SaveIni only: the header declares \"Z\" without a type",
          "3: " + kUtf8, "4: " + kType}},
        {"a byte-order mark and UTF-8 in the title line", "\xef\xbb\xbfNo,\xea\xb0\x80\n" + utf8Rows,
         {"0: " + kClass, "1: " + kBom, "1: " + kUtf8, "3: " + kType}},
        {"UTF-8 only after a 0x1A that ends the data", "No\n2,S,B,cstring,1,0,3,x,\n\x1a\n\n\xea\xb0\x80",
         {"0: " + kClass, "2: " + kType, "3: a byte 0x1A ends the input here; nothing from it on is read", "5: " + kUtf8}},
        {"UTF-8 after a 0x1A on the line the data ends in: its finding before the line's own",
         "No\n1,S,A,int,x,0,3,y,\x1a\xea\xb0\x80",
         {"0: " + kClass, "2: " + kUtf8,
          "2: Dim1 \"x\" is rejected by the INI file writer, which stops here: 'x' is not a valid integer value",
          "2: a byte 0x1A ends the input here; nothing from it on is read"}},
        {"no row at all: the no-entries finding first, after the class name", "No\nshort\n\xea\xb0\x80\n",
         {"0: " + kClass, "0: no line gives a row: the definition gives no entries",
          "2: line has 0 commas and gives no row; a row needs eight, the last one after Explain", "3: " + kUtf8,
          "3: line has 0 commas and gives no row; a row needs eight, the last one after Explain"}},
    };
    for (const Case& c : cases) {
        const BothWays found = Findings(c.bytes, "1 bad");
        EXPECT_EQ(found.duringRead, c.expected) << c.what;
        EXPECT_EQ(found.afterRead, c.expected) << c.what;
    }
}

// The rows the pass hands over are the rows RowReader reads again later, cell for cell.
class RowsSeen final : public DefinitionVisitor {
public:
    // One entry per row: the eight cells, then line, rowEnd and index. Comparing these also
    // catches a row with the right text but the wrong place.
    std::vector<std::vector<std::string>> rows;
    void Begin(const Definition&, std::size_t) override {}
    void HighBytes(std::size_t, std::size_t) override {}
    void Size(const SizeFailure&) override {}
    // The cells are copied into strings, so the entries stay valid after the call returns.
    void Row(const FoundRow& found) override {
        const DefinitionRow& r = found.row;
        rows.push_back({std::string(r.No), std::string(r.Section), std::string(r.Key), std::string(r.Type),
                        std::string(r.Dim1), std::string(r.Dim2), std::string(r.Default), std::string(r.Explain),
                        std::to_string(r.line), std::to_string(r.rowEnd), std::to_string(found.index)});
    }
    void Short(const ShortLine&) override {}
    void End(const DataEnd&) override {}
};

TEST(CheckOnePass, TheRowsOfThePassAreThoseReadAgain) {
    const std::string bytes = kTitle + " 1 , S\r1 ,\tK ,int\r, 2 ,0, d\0 ,e\r,tail\r\n\n2,S,K2,bool,1,0,,,\n3,S\n"s +
                              "4,\xb0\xa1,\xc7\xd1,char,3,2,x,y,z,\n5,S,K5,int,1,0,3,x,";
    RowsSeen seen;
    const Definition definition = *Definition::FromBytes(bytes, {}, &seen);
    std::vector<std::vector<std::string>> again;
    RowReader reader(definition);
    for (std::size_t i = 0; i < definition.rowCount(); ++i) {
        const DefinitionRow& r = reader.Read(i);
        again.push_back({std::string(r.No), std::string(r.Section), std::string(r.Key), std::string(r.Type),
                         std::string(r.Dim1), std::string(r.Dim2), std::string(r.Default), std::string(r.Explain),
                         std::to_string(r.line), std::to_string(r.rowEnd), std::to_string(i)});
    }
    // Fixes the count at four, so that the comparison below cannot pass with both lists empty.
    ASSERT_EQ(definition.rowCount(), 4u);
    EXPECT_EQ(seen.rows, again);
    // The comparison above only shows that two readings agree. This pins the value itself: the
    // blank is trimmed and the CR inside "S\r1" is dropped.
    EXPECT_EQ(seen.rows[0][1], "S1");
    // Visiting a definition already read must hand over the same rows as the read did.
    RowsSeen visited;
    definition.Visit(visited);
    EXPECT_EQ(visited.rows, again);
}

}  // namespace
}  // namespace colvane
