// The shape of the written INI file that the writer, the check of a file and the definition
// read from a file share: element names read back, companion names, and the walk's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/Definition.h"
#include "inifile/IniLayout.h"

namespace colvane {
namespace {

// Each key is taken both ways: the name is read back to an element number, and where that succeeds
// the number is turned into a suffix again, which must give the very same key. A change to only
// one of the two directions therefore fails here.
TEST(IniLayout, KeysReadBackAsTheElementsTheWriterNamesThem) {
    struct Case {
        const char* key;
        std::int32_t dim1, dim2;
        std::optional<std::uint64_t> element;
    };
    // Element numbers count from 0 with the second index running fastest: in a 2 by 3 shape,
    // Cell_1_2 is 1 * 3 + 2 = 5. A dim2 of 0 means one index, and 1 with 0 is a plain key without
    // a suffix.
    const Case cases[] = {
        {"Baud_0", 2, 0, 0},
        {"Baud_1", 2, 0, 1},
        {"Baud_2", 2, 0, std::nullopt},      // outside the size
        {"Baud_01", 2, 0, std::nullopt},     // a leading zero: never written so
        {"Baud_00", 2, 0, std::nullopt},
        {"Cell_1_2", 2, 3, 5},               // row-major
        {"Cell_0_0", 2, 3, 0},
        {"Cell_2_0", 2, 3, std::nullopt},
        {"Cell_1_02", 2, 3, std::nullopt},
        {"Cell_1", 2, 3, std::nullopt},      // one index for two
        {"Key_12345678901", 2, 0, std::nullopt},  // more digits than any size
        {"Port", 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ElementShape shape(c.dim1, c.dim2);
        std::optional<std::uint64_t> element;
        if (shape.indices() != 0) {
            // ReadElementName is told only how many indices to expect, not the sizes, so an index
            // past the end, as in Baud_2 of size 2, has to be turned down by ElementOf.
            if (const auto name = ReadElementName(c.key, shape.indices())) element = shape.ElementOf(*name);
        }
        EXPECT_EQ(element, c.element);
        if (c.element) {
            // Cutting at the first underscore is enough only because no stem in the table holds
            // one itself.
            const std::string stem = std::string(c.key).substr(0, std::string(c.key).find('_'));
            EXPECT_EQ(stem + shape.Suffix(*c.element), c.key);
        }
    }
    // The stem is what stands before the indices, whatever it holds.
    const auto name = ReadElementName("A_b_10_3", 2);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->stem, "A_b");
    EXPECT_EQ(name->i, 10u);
    EXPECT_EQ(name->j, 3u);
    EXPECT_FALSE(ReadElementName("_3", 2));
    EXPECT_FALSE(ReadElementName("Key_", 1));
    EXPECT_FALSE(ReadElementName("Key_x", 1));
}

// The suffix is matched whatever its case, and what is left in front comes back in the spelling
// given.
TEST(IniLayout, CompanionsAreNamedAsTheReaderFoldsNames) {
    const auto explain = CompanionOf("Serial_explain");
    ASSERT_TRUE(explain);
    EXPECT_EQ(explain->first, "Serial");
    EXPECT_EQ(explain->second, IniPart::Explain);
    const auto division = CompanionOf("\xC7\xD1_DIVISION");  // "한_DIVISION"
    ASSERT_TRUE(division);
    EXPECT_EQ(division->first, "\xC7\xD1");
    EXPECT_EQ(division->second, IniPart::Division);
    const auto empty = CompanionOf("_EXPLAIN");  // of section "", the lines before the first header
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->first, "");
    // The suffix has to end the name; one more letter makes it an ordinary section.
    EXPECT_FALSE(CompanionOf("Serial_EXPLAINS"));
}

struct Written {
    IniPart part;
    std::string section, key, value;
    bool operator==(const Written&) const = default;
};

// Collects the entries in the order the walk hands them out. The csv must parse, since the result
// of FromBytes is dereferenced unchecked.
std::vector<Written> Walk(const std::string& csv, Companions companions) {
    const Definition definition = *Definition::FromBytes(csv);
    const IniLayout layout(definition, companions);
    IniEntryWalk walk(companions);
    std::vector<Written> out;
    layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) {
        walk.Row(row, shape, [&](IniPart part, std::string_view section, std::string_view key, std::string_view value) {
            // The views are copied into strings, so the list does not depend on how long they stay
            // valid.
            out.push_back({part, std::string(section), std::string(key), std::string(value)});
        });
    });
    return out;
}

// Rows come in file order. Within a row, every element's value comes first, then every comment,
// then every type, so Baud_1's value precedes Baud_0's comment.
TEST(IniLayout, TheWalkGivesEachRowsEntriesPartByPart) {
    const std::string csv =
        "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
        "1,Serial,Port,int,1,0,3,Port number,\r\n"
        "2,Serial,Baud,long,2,0,9600,,\r\n";
    const std::vector<Written> expected = {
        {IniPart::Value, "Serial", "Port", "3"},
        {IniPart::Explain, "Serial_EXPLAIN", "Port", "Port number"},
        {IniPart::Division, "Serial_DIVISION", "Port", "int"},
        {IniPart::Value, "Serial", "Baud_0", "9600"},
        {IniPart::Value, "Serial", "Baud_1", "9600"},
        // An empty comment still carries the element's suffix.
        {IniPart::Explain, "Serial_EXPLAIN", "Baud_0", "_0"},
        {IniPart::Explain, "Serial_EXPLAIN", "Baud_1", "_1"},
        {IniPart::Division, "Serial_DIVISION", "Baud_0", "long"},
        {IniPart::Division, "Serial_DIVISION", "Baud_1", "long"},
    };
    EXPECT_EQ(Walk(csv, Companions::Written), expected);
    std::vector<Written> values;
    for (const Written& w : expected) {
        if (w.part == IniPart::Value) values.push_back(w);
    }
    // Without companions the same values must come in the same order, with nothing in their place.
    EXPECT_EQ(Walk(csv, Companions::Left), values);
}

// Row 2 has "x" as its Dim1. The definition itself still loads, but the layout ends before that
// row, so C is left out although its own size is good.
TEST(IniLayout, RowsStopAtTheFirstSizeTheWriterRejects) {
    const Definition definition = *Definition::FromBytes(
        "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
        "1,S,A,int,1,0,3,,\r\n"
        "2,S,B,int,x,0,3,,\r\n"
        "3,S,C,int,1,0,3,,\r\n");
    const IniLayout layout(definition, Companions::Written);
    EXPECT_EQ(layout.rowCount(), 1u);
    std::vector<std::string> keys;
    layout.ForEachRow([&](const DefinitionRow& row, const ElementShape&) { keys.emplace_back(row.Key); });
    EXPECT_EQ(keys, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace colvane
