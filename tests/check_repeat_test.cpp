// Repeated Section/Key pairs: names read as the reader reads them and folded as the INI file
// folds them, so these cases aim at what the comparison must get right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/Definition.h"
#include "schema/DefinitionCheck.h"

namespace colvane {
namespace {

constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";

// No class name is given, and the expected lists hold no finding about one.
std::vector<std::string> Report(const std::string& body) {
    std::vector<std::string> lines;
    for (const Finding& finding : CheckDefinition(*Definition::FromBytes(std::string(kTitle) + body), std::nullopt))
        lines.push_back(std::to_string(finding.line) + ": " + finding.text);
    return lines;
}

// The section and key are given as the later line spells them, without outer blanks or CRs:
// "SERIAL" repeating "Se\rrial" is reported as "SERIAL". Only the line number refers to the
// earlier row.
std::string Repeat(int line, const std::string& section, const std::string& key, int first) {
    return std::to_string(line) + ": Section \"" + section + "\" and Key \"" + key + "\" repeat line " +
           std::to_string(first) + "; the INI file keeps one entry for both";
}

struct RepeatCase {
    const char* what;
    std::string body;
    std::vector<std::string> expected;
};

TEST(CheckRepeat, EarlierNamesAreReadAsTheReaderReadsThem) {
    // The one-letter pairs have keys of 3, 8, 9 and 17 bytes, on both sides of eight-byte word
    // edges, and differ in the last byte. '@' and '`', like '[' and '{', differ only in bit 0x20,
    // as 'A' and 'a' do, so a fold that set that bit on any byte would report a false repeat. In
    // "\x81Z" the Z is the second byte of a CP949 character, so it must not match "\x81z".
    const RepeatCase cases[] = {
        {"blanks around the names and CR LF line ends",
         "1,  Serial ,\tPort ,int,1,0,3,x,\r\n2,serial,port,int,1,0,3,y,\r\n",
         {Repeat(3, "serial", "port", 2)}},
        {"a CR inside a cell is dropped on both lines",
         "1,Se\rrial,Po\rrt,int,1,0,3,x,\r\n2,SERIAL,PORT,int,1,0,3,y,\r\n",
         {Repeat(3, "SERIAL", "PORT", 2)}},
        {"an empty section and key repeat too", "1,,,int,1,0,3,x,\n2, , ,int,1,0,3,y,\n", {Repeat(3, "", "", 2)}},
        {"the comma between the names counts: ab,c is not a,bc",
         "1,ab,c,int,1,0,3,x,\n2,a,bc,int,1,0,3,y,\n",
         {}},
        {"names of every length up to two words, one letter apart at the end",
         "1,S,abcdefghijklmnopQ,int,1,0,3,x,\n2,S,abcdefghijklmnopR,int,1,0,3,y,\n"
         "3,S,abcdefgQ,int,1,0,3,x,\n4,S,abcdefgR,int,1,0,3,y,\n"
         "5,S,abcdefghQ,int,1,0,3,x,\n6,S,abcdefghR,int,1,0,3,y,\n"
         "7,S,abQ,int,1,0,3,x,\n8,S,abR,int,1,0,3,y,\n",
         {}},
        {"long names folded in every word",
         "1,LongSectionName,SomeVeryLongKeyName,int,1,0,3,x,\n2,LONGSECTIONNAME,someverylongkeyname,int,1,0,3,y,\n",
         {Repeat(3, "LONGSECTIONNAME", "someverylongkeyname", 2)}},
        {"letters outside A..Z are not folded: @ [ ` {",
         "1,S,@[,int,1,0,3,x,\n2,S,`{,int,1,0,3,y,\n",
         {}},
        {"a CP949 name past eight bytes folds only its ASCII letters",
         "1,S,\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1Key,int,1,0,3,x,\n2,S,\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1kEY,int,1,0,3,y,\n"
         "3,S,\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1\x81Z,int,1,0,3,x,\n4,S,\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1\x81z,int,1,0,3,y,\n",
         {Repeat(3, "S", "\xb0\xa1\xb0\xa1\xb0\xa1\xb0\xa1kEY", 2)}},
        {"a short line between does not shift the line re-read",
         "1,S,A,int,1,0,3,x,\n\n2,S\n3,S,a,int,1,0,3,y,\n",
         {"4: line has 1 comma and gives no row; a row needs eight, the last one after Explain",
          Repeat(5, "S", "a", 2)}},
    };
    for (const RepeatCase& c : cases) EXPECT_EQ(Report(c.body), c.expected) << c.what;
}

TEST(CheckRepeat, EveryRowOfAFileOfRepeatsNamesTheFirstLine) {
    std::string body;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "Key" + std::to_string(i % 7);
        body += std::to_string(i) + ",Sec," + key + ",int,1,0,3,x,\r\n";
        if (i >= 7) expected.push_back(Repeat(i + 2, "Sec", key, i % 7 + 2));
    }
    EXPECT_EQ(Report(body), expected);
}

TEST(CheckRepeat, ManyDistinctPairsGiveNoFinding) {
    std::string body;
    // The 13 sections recur, but each key number is used once, so no two pairs are equal.
    for (int i = 0; i < 5000; ++i)
        body += std::to_string(i) + ",Section" + std::to_string(i % 13) + ",Key" + std::to_string(i) + ",int,1,0,3,x,\n";
    // The empty vector is spelled out because EXPECT_EQ deduces its argument types and cannot do
    // so from bare braces.
    EXPECT_EQ(Report(body), std::vector<std::string>{});
}

}  // namespace
}  // namespace colvane
