// The row reader: lines, cells, trimming, hooks and the bytes that end the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "definition/Definition.h"

namespace colvane {
namespace {

// Reads short byte strings through Definition::FromBytes and compares the rows that ForEachRow
// delivers, along with what the model records about the end of the data, sizes that do not convert
// and lines too short for a row. ReadAll turns the delivered rows into owning Row values, so a
// whole table compares in one expectation. The parameterised cases look only at the Key cells.
// Files on disk go through Definition::Read, including the conversion from UTF-8 to CP949 and the
// position reported for a character that cannot be converted.
struct Row {
    std::size_t line;
    std::string section, key, type, dim1, dim2, def, explain;
    bool operator==(const Row&) const = default;
};

// Lets a failed comparison print rows as text, the first worked row as
// 2:[Serial|Port|int|1|0|3|Port number].
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.line << ":[" << r.section << "|" << r.key << "|" << r.type << "|" << r.dim1 << "|" << r.dim2
               << "|" << r.def << "|" << r.explain << "]";
}

// The result of FromBytes is dereferenced at once, so the bytes must be ones that give a model.
// The cells are copied into strings because the model is destroyed on return. A caller that passes
// end also gets the reason the data stopped.
std::vector<Row> ReadAll(const std::string& bytes, DataEnd* end = nullptr) {
    const Definition definition = *Definition::FromBytes(bytes);
    std::vector<Row> rows;
    ForEachRow(definition, [&](const DefinitionRow& r) {
        rows.push_back({r.line, std::string(r.Section), std::string(r.Key), std::string(r.Type), std::string(r.Dim1),
                        std::string(r.Dim2), std::string(r.Default), std::string(r.Explain)});
    });
    if (end) *end = definition.end();
    return rows;
}

std::string WithCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        // Puts a CR before each LF and leaves a last line without LF as it is; the input must have
        // bare LFs, or the CRs would double.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

const std::vector<Row> kWorkedExampleRows = {
    {2, "Serial", "Port", "int", "1", "0", "3", "Port number"},
    {3, "Serial", "Baud", "long", "2", "0", "9600", "Baud rate"},
    {4, "Grid", "Cell", "double", "2", "2", "0.5", "Cell size"},
    {5, "Serial", "Name", "AnsiString", "1", "1", "COM1", "Port name"},
    {6, "Serial", "Parity", "char", "1", "1", "N", "Parity"},
    {9, "Serial", "Mode", "cstring", "1", "1", "RTU", "Mode"},
    {10, "Serial", "Retry", "short", "1", "1", "3", "Retries"},
    {11, "Serial", "Echo", "bool", "1", "1", "0", "Echo"},
};

TEST(DefinitionReader, WorkedExampleGivesEightRowsWithLfOrCrLf) {
    const std::string lf = testing::ReadFileBytes(testing::TestDataPath("golden/definition_worked_example/definition.csv"));
    EXPECT_EQ(ReadAll(lf), kWorkedExampleRows);
    // The same table serves both forms, so the added CRs may change neither a cell nor a line
    // number.
    EXPECT_EQ(ReadAll(WithCrLf(lf)), kWorkedExampleRows);
}

TEST(DefinitionReader, WorkedExampleFromAFileOnDisk) {
    const Result<Definition> read = Definition::Read(testing::TestDataPath("golden/definition_worked_example/definition.csv"));
    ASSERT_TRUE(testing::Done(read));
    const Definition& definition = *read;
    std::vector<std::string> keys;
    // Two passes over one model must read the same rows: every pass takes the same model.
    for (int pass = 0; pass < 2; ++pass) {
        // The keys are not cleared between passes, so the second pass must append the same eight
        // again, giving sixteen.
        ForEachRow(definition, [&](const DefinitionRow& r) { keys.emplace_back(r.Key); });
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Port", "Baud", "Cell", "Name", "Parity", "Mode", "Retry", "Echo",
                                              "Port", "Baud", "Cell", "Name", "Parity", "Mode", "Retry", "Echo"}));
}

TEST(DefinitionReader, NoKeepsItsCellAsReadWhileOthersAreTrimmed) {
    // Spaces, tabs, vertical tabs, form feeds and the control bytes 0x01 and 0x1F go from both
    // ends of a cell, but the space inside "e e" stays. The model is kept in a variable because
    // the rows below are held as delivered, not copied into strings.
    const Definition definition =
        *Definition::FromBytes(std::string("t\n 7 ,\tS\t,\x01K\x1F, int ,\v1\f, 0 ,  d  , e e ,\n"));
    std::vector<DefinitionRow> rows;
    ForEachRow(definition, [&](const DefinitionRow& r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].No, " 7 ");
    EXPECT_EQ(rows[0].Section, "S");
    EXPECT_EQ(rows[0].Key, "K");
    EXPECT_EQ(rows[0].Type, "int");
    EXPECT_EQ(rows[0].Dim1, "1");
    EXPECT_EQ(rows[0].Dim2, "0");
    EXPECT_EQ(rows[0].Default, "d");
    EXPECT_EQ(rows[0].Explain, "e e");
}

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string input;
    std::vector<std::string> keys;  // keys of the rows delivered, in order
};

class DefinitionLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(DefinitionLines, DeliverTheExpectedRows) {
    std::vector<std::string> keys;
    for (const Row& r : ReadAll(GetParam().input)) keys.push_back(r.key);
    EXPECT_EQ(keys, GetParam().keys);
}

// A row is delivered at its eighth comma: "1,S,A,int,1,0,3,x" has seven and gives nothing, while
// one more comma gives the row even without a line end. A 0xFF after that comma therefore comes
// too late to lose the row. When adding bytes as hex escapes, note that an escape swallows every
// hex digit after it, so the next character must not be 0-9 or a-f.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionLines,
    ::testing::Values(
        LineCase{"TitleOnly", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n", {}},
        LineCase{"TitleWithoutLineEnd", "1,S,A,int,1,0,3,x,", {}},
        LineCase{"EmptyFile", "", {}},
        LineCase{"SevenCommasThenNormal", "t\n1,S,A,int,1,0,3,x\n2,S,B,int,1,0,3,y,\n", {"B"}},
        LineCase{"NineCommasKeepFirstEight", "t\n1,S,A,int,1,0,3,x,extra,more\n", {"A"}},
        LineCase{"LastLineWithoutLf", "t\n1,S,A,int,1,0,3,x,", {"A"}},
        LineCase{"LastLineCutBeforeEighthComma", "t\n1,S,A,int,1,0,3,x,\n2,S,B,int,1,0,3,y", {"A"}},
        LineCase{"CrInsideACellIsDropped", "t\n1,S,A\rB,int,1,0,3,x,\n", {"AB"}},
        LineCase{"QuotesDoNotProtectCommas", "t\n1,S,\"A,B\",int,1,0,3,x,\n", {"\"A"}},
        LineCase{"FfEndsTheData", "t\n1,S,A,int,1,0,3,x,\n2,S,B,in\xFFt,1,0,3,y,\n3,S,C,int,1,0,3,z,\n", {"A"}},
        LineCase{"SubstituteEndsTheInput", "t\n1,S,A,int,1,0,3,x,\n2,S,B,in\x1At,1,0,3,y,\n3,S,C,int,1,0,3,z,\n", {"A"}},
        LineCase{"FfAfterTheEighthCommaKeepsThatRow", "t\n1,S,A,int,1,0,3,x,\xFF\n2,S,B,int,1,0,3,y,\n", {"A"}},
        LineCase{"FfInTheTitleLineIsNotLookedAt", "t\xFFt\n1,S,A,int,1,0,3,x,\n", {"A"}},
        LineCase{"SubstituteInTheTitleLineEndsEverything", "t\x1At\n1,S,A,int,1,0,3,x,\n", {}},
        LineCase{"KoreanBytesPassThrough", "t\n1,S,\xC6\xF7\xC6\xAE,int,1,0,3,x,\n", {"\xC6\xF7\xC6\xAE"}}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST(DefinitionReader, DataEndTellsWhatCutTheDataShort) {
    DataEnd end;
    // The 0xFF stands on the third line, counting the title, after the two commas of "2,S,B".
    ReadAll("t\n1,S,A,int,1,0,3,x,\n2,S,B\xFF", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::Byte0xFF);
    EXPECT_EQ(end.line, 3u);
    EXPECT_EQ(end.commasInLine, 2u);
    // Here the ending byte directly follows a line feed, so the line it stands on has no bytes of
    // its own.
    ReadAll("t\n1,S,A,int,1,0,3,x,\n\x1A", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::Substitute1A);
    EXPECT_FALSE(end.lineHadBytes);
    ReadAll("t\n1,S,A,int,1,0,3,x,\n", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::EndOfInput);
}

TEST(DefinitionReader, TheModelKeepsWhatThePassesReadBetweenTheRows) {
    // Sizes are converted at the comma after cells 4 and 5, in lines that give no row too; the
    // bytes the reader handles leave out the title line and every CR.
    const std::string bytes = "title\r\n1,S,K,int,2,0,3,x,tail\r\nshort,line,,,x,\n\r\n2,S,L,long,1,y,3,z,\n";
    const Definition definition = *Definition::FromBytes(bytes, "D.csv");
    EXPECT_EQ(definition.rowCount(), 2u);
    ASSERT_EQ(definition.sizeFailures().size(), 2u);
    EXPECT_EQ(definition.sizeFailures()[0].line, 3u);
    EXPECT_EQ(definition.sizeFailures()[0].cell, 4);
    EXPECT_EQ(definition.sizeFailures()[0].text, "x");
    EXPECT_EQ(definition.sizeFailures()[0].rowsBefore, 1u);
    EXPECT_EQ(definition.sizeFailures()[1].line, 5u);
    EXPECT_EQ(definition.sizeFailures()[1].cell, 5);
    EXPECT_EQ(definition.sizeFailures()[1].rowsBefore, 1u);
    ASSERT_EQ(definition.shortLines().size(), 1u);  // the CR-only line is empty
    EXPECT_EQ(definition.shortLines()[0].line, 3u);
    EXPECT_EQ(definition.shortLines()[0].commas, 5u);
    // The end is an offset into the raw input, CRs included, yet the count equals the length of
    // the text with the title line and the CRs taken out.
    EXPECT_EQ(definition.ReadBytesBetween(definition.dataStart(), bytes.size()),
              std::string("1,S,K,int,2,0,3,x,tail\nshort,line,,,x,\n\n2,S,L,long,1,y,3,z,\n").size());
    const Failure failure = SizeFailureOf(definition.path(), definition.sizeFailures()[1]);
    EXPECT_EQ(FailureMessage(failure), "D.csv:5: error: 'y' is not a valid integer value");
}

TEST(DefinitionReader, ReadingOnceTakesUtf8AsCp949OrNamesTheCharacterThatFails) {
    // 설정 in UTF-8 and in CP949; U+00E9 has no CP949 form.
    const testing::TempFolder folder;
    const std::string good = folder / "good.csv";
    const std::string bad = folder / "bad.csv";
    testing::WriteFileBytes(good, "\xEF\xBB\xBFt\n1,\xEC\x84\xA4\xEC\xA0\x95,K,int,1,0,3,x,\n");
    testing::WriteFileBytes(bad, "t\n1,S,K\xC3\xA9,int,1,0,3,x,\n");
    const Result<Definition> converted = Definition::Read(good, InputEncoding::Utf8);
    ASSERT_TRUE(testing::Done(converted));
    // The byte order mark is gone and the six UTF-8 bytes of the Section cell have become four.
    EXPECT_EQ(converted->bytes(), "t\n1,\xBC\xB3\xC1\xA4,K,int,1,0,3,x,\n");
    const Result<Definition> refused = Definition::Read(bad, InputEncoding::Utf8);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().file, bad);
    EXPECT_EQ(refused.failure().line, 2u);
    // "1,S,K" takes up five characters, so the one that fails is the sixth.
    EXPECT_EQ(refused.failure().column, 6u);  // in characters
    EXPECT_EQ(refused.failure().kind, FailureKind::Open);
}

}  // namespace
}  // namespace colvane
