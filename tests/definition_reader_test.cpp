// The row reader: lines, cells, trimming, hooks and the bytes that end the data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "definition/DefinitionRow.h"

namespace colvane {
namespace {

struct Row {
    std::size_t line;
    std::string section, key, type, dim1, dim2, def, explain;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.line << ":[" << r.section << "|" << r.key << "|" << r.type << "|" << r.dim1 << "|" << r.dim2
               << "|" << r.def << "|" << r.explain << "]";
}

std::vector<Row> ReadAll(const std::string& bytes, DataEnd* end = nullptr) {
    DefinitionStream stream(bytes);
    std::vector<Row> rows;
    const DataEnd e = ReadDefinitionRows(stream, [&](const DefinitionRow& r) {
        rows.push_back({r.line, r.Section, r.Key, r.Type, r.Dim1, r.Dim2, r.Default, r.Explain});
    });
    if (end) *end = e;
    return rows;
}

std::string WithCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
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
    EXPECT_EQ(ReadAll(WithCrLf(lf)), kWorkedExampleRows);
}

TEST(DefinitionReader, WorkedExampleFromAFileOnDisk) {
    DefinitionStream stream;
    ASSERT_TRUE(stream.Open(testing::TestDataPath("golden/definition_worked_example/definition.csv")));
    std::vector<std::string> keys;
    // Two passes over one stream must read the same rows: every generator rewinds.
    for (int pass = 0; pass < 2; ++pass) {
        ReadDefinitionRows(stream, [&](const DefinitionRow& r) { keys.push_back(r.Key); });
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Port", "Baud", "Cell", "Name", "Parity", "Mode", "Retry", "Echo",
                                              "Port", "Baud", "Cell", "Name", "Parity", "Mode", "Retry", "Echo"}));
}

TEST(DefinitionReader, NoKeepsItsCellAsReadWhileOthersAreTrimmed) {
    DefinitionStream stream(std::string("t\n 7 ,\tS\t,\x01K\x1F, int ,\v1\f, 0 ,  d  , e e ,\n"));
    std::vector<DefinitionRow> rows;
    ReadDefinitionRows(stream, [&](const DefinitionRow& r) { rows.push_back(r); });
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
    ReadAll("t\n1,S,A,int,1,0,3,x,\n2,S,B\xFF", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::Byte0xFF);
    EXPECT_EQ(end.line, 3u);
    EXPECT_EQ(end.commasInLine, 2u);
    ReadAll("t\n1,S,A,int,1,0,3,x,\n\x1A", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::Substitute1A);
    EXPECT_FALSE(end.lineHadBytes);
    ReadAll("t\n1,S,A,int,1,0,3,x,\n", &end);
    EXPECT_EQ(end.cause, DataEnd::Cause::EndOfInput);
}

TEST(DefinitionReader, HooksRunInTheReadersOrder) {
    // Cells 0..7 reach the cell hook before the row handler; bytes of the title line and CRs do not count.
    DefinitionStream stream(std::string("title\r\n1,S,K,int,2,0,3,x,tail\r\nshort,line\n\r\n"));
    std::vector<std::string> events;
    std::size_t bytes = 0;
    ReaderHooks hooks;
    hooks.cell = [&](int cell, std::string_view text) { events.push_back(std::to_string(cell) + "=" + std::string(text)); };
    hooks.byte = [&] { ++bytes; };
    hooks.lineEnd = [&](std::size_t line, std::size_t commas, bool empty) {
        events.push_back("end " + std::to_string(line) + "/" + std::to_string(commas) + (empty ? " empty" : ""));
    };
    ReadDefinitionRows(stream, [&](const DefinitionRow& r) { events.push_back("row " + r.Key); }, hooks);
    EXPECT_EQ(events, (std::vector<std::string>{"0=1", "1=S", "2=K", "3=int", "4=2", "5=0", "6=3", "7=x", "row K",
                                                "end 2/8", "0=short", "end 3/1", "end 4/0 empty"}));
    EXPECT_EQ(bytes, std::string("1,S,K,int,2,0,3,x,tail\nshort,line\n\n").size());
}

}  // namespace
}  // namespace colvane
