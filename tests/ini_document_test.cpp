// The INI storage on its own: which lines are found, where gained lines go, which bytes stay,
// and when the file on disk is touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "inifile/IniDocument.h"
#include "inisyntax/IniNames.h"

namespace colvane {
namespace {

// A name folded by the check's folding, which the storage's comparison must agree with.
std::string Folded(std::string_view name) {
    std::string folded;
    colvane::AppendFoldedIniName(folded, name);
    return folded;
}


using namespace std::string_literals;
using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

struct PlacementCase {
    const char* name;
    std::string before;
    std::vector<Write> writes;
    std::string after;
};

std::string Apply(const std::string& before, const std::vector<Write>& writes) {
    IniDocument document;
    document.LoadBytes(before);
    for (const Write& w : writes) EXPECT_TRUE(testing::Done(document.WriteString(w.section, w.key, w.value)));
    return document.Bytes();
}

// Each case is a small file and the bytes the profile rules leave after the writes.
const PlacementCase kPlacementCases[] = {
    {"NewFileIsCrLfWithoutBlankLines", "",
     {{"S", "K", "V"}, {"T", "A", "1"}, {"S", "L", "W"}},
     "[S]\r\nK=V\r\nL=W\r\n[T]\r\nA=1\r\n"},
    {"UntouchedLinesKeepSpacingCommentsAndLf",
     "; top\n\n[serial]\nport = 1\n; between\nBAUD  =  4800\n\n[Other]\nx = y\n",
     {{"Serial", "PORT", "3"}, {"SERIAL", "baud", "9600"}},
     "; top\n\n[serial]\nport=3\n; between\nBAUD=9600\n\n[Other]\nx = y\n"},
    {"NewKeyAfterLastEntryAheadOfTrailingCommentsAndBlanks",
     "[A]\nx=1\n; about x\n\n[B]\ny=2\n",
     {{"a", "z", "3"}, {"A", "w", "4"}},
     "[A]\nx=1\nz=3\nw=4\n; about x\n\n[B]\ny=2\n"},
    {"NewKeyStraightAfterHeaderOfEmptySection",
     "[A]\n; nothing yet\n\n[B]\n",
     {{"A", "k", "v"}},
     "[A]\nk=v\n; nothing yet\n\n[B]\n"},
    {"MissingSectionAppendedAfterAddingLineEnd",
     "[A]\nx=1",
     {{"B", "k", "v"}},
     "[A]\nx=1\n[B]\nk=v\n"},
    {"MissingSectionInCrLfFileKeepsCrLf",
     "[A]\r\nx=1",
     {{"B", "k", "v"}},
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"NewKeyAfterUnterminatedLastLine",
     "[A]\nx=1",
     {{"A", "y", "2"}},
     "[A]\nx=1\ny=2\n"},
    {"LastLineCutAfterItsCrGainsOnlyTheLf",
     "[A]\r\nk=1\r",
     {{"B", "x", "y"}},
     "[A]\r\nk=1\r\n[B]\r\nx=y\r\n"},
    {"FileWithoutAnyLineEndGainsCrLf",
     "; only a comment",
     {{"S", "k", "v"}},
     "; only a comment\r\n[S]\r\nk=v\r\n"},
    {"BomKeptAndSkippedForMatching",
     "\xEF\xBB\xBF[S]\nk=1\n",
     {{"s", "K", "2"}},
     "\xEF\xBB\xBF[S]\nk=2\n"},
    {"BlanksInsideBracketsAndBeforeHeaderIgnored",
     "  [ Serial ]  ; note\nPort=1\n",
     {{"serial", "port", "2"}},
     "  [ Serial ]  ; note\nPort=2\n"},
    {"CommentsAreNeverKeys",
     "[S]\n;k=1\n  ; k=1\n",
     {{"S", "k", "2"}},
     "[S]\nk=2\n;k=1\n  ; k=1\n"},
    {"LinesBeforeFirstHeaderBelongToNoSection",
     "k=1\n[S]\n",
     {{"S", "k", "2"}},
     "k=1\n[S]\nk=2\n"},
    {"OnlyFirstOfEqualSectionsAndKeysIsFound",
     "[S]\na=1\na=2\n[s]\nb=1\n",
     {{"S", "A", "9"}, {"S", "b", "5"}},
     "[S]\na=9\na=2\nb=5\n[s]\nb=1\n"},
    {"RewrittenKeyKeepsItsSpellingAndValueIsVerbatim",
     "[S]\r\n  MyKey = old\r\n",
     {{"S", "mykey", " a=b ; c "}},
     "[S]\r\nMyKey= a=b ; c \r\n"},
    {"EqualValueLeavesTheLineAlone",
     "[S]\nk  =  1  \n",
     {{"S", "K", "1"}},
     "[S]\nk  =  1  \n"},
    // The five shapes where the platform's reader finds other lines than a plain reading would.
    {"KeyLineWithoutEqualsIsAKeyAndGainsIt",
     "[Comm]\r\nPORT\r\n; after\r\n",
     {{"Comm", "port", "1"}, {"Comm", "Baud", "2"}},
     "[Comm]\r\nPORT=1\r\nBaud=2\r\n; after\r\n"},
    {"KeyLineWithoutEqualsGainsItForAnEmptyValueToo",
     "[Comm]\r\nPORT\r\n",
     {{"Comm", "port", ""}},
     "[Comm]\r\nPORT=\r\n"},
    {"HeaderWithoutCloseIsAKeyOfTheSectionBefore",
     "[Main]\r\nX=0\r\n[Sec\r\nA=1\r\n",
     {{"Sec", "A", "2"}, {"Main", "A", "5"}},
     "[Main]\r\nX=0\r\n[Sec\r\nA=5\r\n[Sec]\r\nA=2\r\n"},
    {"HeaderNameRunsToTheLastClose",
     "[A]x]\r\nk=1\r\n",
     {{"A]x", "k", "2"}, {"A", "k", "3"}},
     "[A]x]\r\nk=2\r\n[A]\r\nk=3\r\n"},
    {"LoneCrEndsALine",
     "[S]\r\n# note\rDelay=1\r\n",
     {{"S", "Delay", "5"}, {"S", "# NOTE", "x"}},
     "[S]\r\n# note=x\rDelay=5\r\n"},
    {"ByteOrderMarkMakesNamesAndValuesUtf8",
     "\xEF\xBB\xBF[\xEC\x84\xA4\xEC\xA0\x95]\r\nPort=1\r\n",
     {{"\xBC\xB3\xC1\xA4", "PORT", "\xC7\xD1"}, {"\xC7\xD1", "\xC5\xB0", "\xC7\xD1"}},
     "\xEF\xBB\xBF[\xEC\x84\xA4\xEC\xA0\x95]\r\nPort=\xED\x95\x9C\r\n"
     "[\xED\x95\x9C]\r\n\xED\x82\xA4=\xED\x95\x9C\r\n"},
    // UTF-8 continuation bytes are no CP949 trail bytes: the "K" after them still folds.
    {"Utf8NamesFoldTheirAscii",
     "\xEF\xBB\xBF[Abc]\n\xEC\x84\xA4Key=1\n",
     {{"aBC", "\xBC\xB3KEY", "2"}},
     "\xEF\xBB\xBF[Abc]\n\xEC\x84\xA4Key=2\n"},
    // A header cut after its CR, with no "]", is no header: the section is added whole.
    {"CutHeaderIsNoHeader",
     "[Serial\r",
     {{"Serial", "Port", "3"}},
     "[Serial\r\n[Serial]\r\nPort=3\r\n"},
    {"CutKeyLineIsTheKeyWithoutItsCr",
     "[S]\r\nPort\r",
     {{"S", "port", "3"}},
     "[S]\r\nPort=3\r"},
    // The line after the last match is tried first; a repeat of a key there is not the one found.
    {"RepeatedKeyAfterAMatchIsNotTheOneFound",
     "[S]\na=1\na=2\nb=3\n",
     {{"S", "a", "x"}, {"S", "A", "y"}, {"S", "b", "z"}},
     "[S]\na=y\na=2\nb=z\n"},
    // A key holding "=" is never found again from its line, in a new section as in an old one.
    {"KeyWithEqualsIsNeverFoundAgain",
     "",
     {{"S", "k=1", "v"}, {"S", "k=1", "w"}, {"S", "k", "x"}, {"S", "K", "y"}},
     "[S]\r\nk=1=v\r\nk=1=w\r\nk=y\r\n"},
    // A header is read back without the blanks inside its brackets, and the platform's functions
    // trim the names they are given as well: such a section is written trimmed and found again.
    {"SectionWithBlanksIsTrimmedAndFoundAgain",
     "",
     {{" S ", "a", "1"}, {"T", "x", "1"}, {" S ", "b", "2"}},
     "[S]\r\na=1\r\nb=2\r\n[T]\r\nx=1\r\n"},
    {"KeyRewrittenTwiceThenAnotherAppended",
     "[S]\nk=1\n",
     {{"S", "k", "2"}, {"S", "K", "3"}, {"S", "m", "4"}},
     "[S]\nk=3\nm=4\n"},
    // Lead 0xB0 with trail 'A' and with trail 'a' are two different characters.
    {"KoreanTrailBytesAreNeverFolded",
     "[\xB0\x41]\n\xB0\x41=1\n",
     {{"\xB0\x41", "\xB0\x61", "2"}, {"\xB0\x61", "\xB0\x41", "3"}, {"\xB0\x41", "\xB0\x41", "4"}},
     "[\xB0\x41]\n\xB0\x41=4\n\xB0\x61=2\n[\xB0\x61]\n\xB0\x41=3\n"},
    {"AsciiAroundKoreanIsFolded",
     "[S]\n\xC7\xD1Key\xB1\xDB=1\n",
     {{"s", "\xC7\xD1KEY\xB1\xDB", "2"}},
     "[S]\n\xC7\xD1Key\xB1\xDB=2\n"},
    // Vertical tab, form feed and 0x1A are blanks to the platform's reader, as space and tab.
    {"ControlBlanksAroundAKeyAreTrimmed",
     "[S]\nPort\x0B=5\n",
     {{"S", "Port", "3"}},
     "[S]\nPort=3\n"},
    {"ControlBlankBeforeAHeaderLeavesItAHeader",
     "\f[S]\x1A\nA=1\n",
     {{"S", "B", "2"}},
     "\f[S]\x1A\nA=1\nB=2\n"},
    {"ControlBlankBeforeTheNextHeaderEndsTheSection",
     "[A]\nx=1\n\x0B[B]\ny=2\n",
     {{"A", "z", "3"}},
     "[A]\nx=1\nz=3\n\x0B[B]\ny=2\n"},
    {"ValueBetweenControlBlanksIsFoundEqual",
     "[S]\nk=\f1\x1A\n",
     {{"S", "k", "1"}},
     "[S]\nk=\f1\x1A\n"},
    // A CP949 lead byte takes the byte after it, a line end too: the line runs on.
    {"LoneLeadByteBeforeLfJoinsTheNextLine",
     "[S]\nA=\xB0\nB=2\n",
     {{"S", "B", "3"}},
     "[S]\nA=\xB0\nB=2\nB=3\n"},
    {"LoneLeadByteAtTheEndTakesAnLfOfItsOwn",
     "[S]\nA=\xB0",
     {{"T", "k", "v"}},
     "[S]\nA=\xB0\n\n[T]\nk=v\n"},
    // The lead byte takes the CR; the LF ends the line, so one CR LF is all the line gets.
    {"LoneLeadByteAtTheEndOfACrLfFileGetsOneCrLf",
     "[S]\r\nA=\xB0",
     {{"T", "k", "v"}},
     "[S]\r\nA=\xB0\r\n[T]\r\nk=v\r\n"},
    {"NameEndsAtANulByte",
     "[S]\nA\0B=1\n[T\0x]\nk=1\n"s,
     {{"S", "A", "2"}, {"T", "k", "3"}},
     "[S]\nA=2\n[T\0x]\nk=3\n"s},
    // The caller's names as the platform's writer takes C strings: up to a NUL, trimmed.
    {"GivenNamesEndAtNulAndAreTrimmed",
     "[S]\nK=1\n",
     {{" S\t", " K\x0B", "2"}, {"S\0x"s, "K\0y"s, "3\0z"s}},
     "[S]\nK=3\n"},
    // Section "" is the lines before the first header.
    {"EmptySectionIsTheLinesBeforeTheFirstHeader",
     "; top\nK=0\n; about K\n[S]\nA=1\n",
     {{"", "k", "1"}, {"", "N", "5"}},
     "; top\nK=1\nN=5\n; about K\n[S]\nA=1\n"},
    {"EmptySectionInANewFileIsNoHeader",
     "",
     {{"", "N", "5"}, {"S", "A", "1"}},
     "N=5\r\n[S]\r\nA=1\r\n"},
    {"EmptyHeaderIsNotTheEmptySection",
     "[]\nK=0\n",
     {{"", "K", "1"}},
     "K=1\n[]\nK=0\n"},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

std::string CaseName(const ::testing::TestParamInfo<PlacementCase>& param) { return param.param.name; }
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

TEST_P(Placement, LeavesTheExpectedBytes) {
    const PlacementCase& c = GetParam();
    EXPECT_TRUE(BytesEqual(c.after, Apply(c.before, c.writes)));
}

INSTANTIATE_TEST_SUITE_P(IniDocument, Placement, ::testing::ValuesIn(kPlacementCases),
                         CaseName);

// A UTF-16 file stays UTF-16: what is written is converted, every other unit kept.
TEST(IniDocument, Utf16FileGetsItsWritesInUtf16) {
    const auto utf16 = [](std::string_view ascii) {
        std::string out;
        for (const char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    IniDocument document;
    // A lone surrogate (D800) and an odd last byte are kept as they are.
    const std::string before = "\xFF\xFE" + utf16("[S]\r\nA=1\r\nZ=") + "\x00\xD8"s + utf16("\r\n") + "\x41";
    document.LoadBytes(before);
    EXPECT_EQ(document.encoding(), IniEncoding::Utf16Le);
    EXPECT_EQ(document.ReadString("s", "a"), "1");
    ASSERT_TRUE(document.WriteString("S", "A", "\xB0\xA1"));  // U+AC00
    ASSERT_TRUE(document.WriteString("\xB0\xA1", "K", "v"));
    EXPECT_TRUE(BytesEqual("\xFF\xFE" + utf16("[S]\r\nA=") + "\x00\xAC"s + utf16("\r\nZ=") + "\x00\xD8"s +
                               utf16("\r\n[") + "\x00\xAC"s + utf16("]\r\nK=v\r\n") + "\x41",
                           document.Bytes()));
    EXPECT_EQ(document.ReadString("\xB0\xA1", "k"), "v");
    const Result<void> refused = document.WriteString("S", "B", "\xFF\xFF");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().cause, "a name or value is not CP949 text, so it has no UTF-16 form");
}

// A lead byte without its trail byte at the end of a name or value would take the "=" or the
// line end after it: refused, nothing written; inside a text it pairs with the next byte.
TEST(IniDocument, TextEndingInALoneLeadByteIsRefused) {
    IniDocument document;
    document.LoadBytes("[S]\nA=1\n");
    const Result<void> refused = document.WriteString("S", "K\xB0", "1");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().cause, "a name or value ends in a CP949 lead byte without its trail byte, which "
                                       "would take the line end after it and join the next line");
    EXPECT_EQ(refused.failure().file, "") << "the caller names the file";
    EXPECT_FALSE(document.WriteString("S", "A", "2\xB0"));
    EXPECT_FALSE(document.WriteString("T\xB0", "A", "1"));
    EXPECT_FALSE(document.changed());
    EXPECT_TRUE(document.WriteString("S", "A", "\xB0=x"));
    EXPECT_EQ(document.ReadString("S", "A"), "\xB0=x");
}

TEST(IniDocument, ReadsWhatTheProfileRulesFind) {
    IniDocument document;
    document.LoadBytes("k=0\n[S]\n a = 1 \n;b=2\na=3\n bare \n[s]\nc=4\n[T]\n\xB0\x41=5\n");
    EXPECT_EQ(document.ReadString("S", "bare"), "");
    EXPECT_EQ(document.ReadString("s", "A"), "1");
    EXPECT_EQ(document.ReadString("S", "b"), std::nullopt);
    EXPECT_EQ(document.ReadString("S", "c"), std::nullopt);  // in the repeated section
    EXPECT_EQ(document.ReadString("S", "k"), std::nullopt);  // before any header
    EXPECT_EQ(document.ReadString("", "K"), "0");
    EXPECT_EQ(document.ReadString("t", "\xB0\x41"), "5");
    EXPECT_EQ(document.ReadString("t", "\xB0\x61"), std::nullopt);
    EXPECT_EQ(document.ReadString("Missing", "a"), std::nullopt);
}

TEST(IniDocument, FoldingTreatsLeadAndTrailAsOneCharacter) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"Serial", "sERIAL", true},
        {"Port_0", "PORT_0", true},
        {"\xB0\x41", "\xB0\x61", false},          // trail byte 'A' vs 'a'
        {"x\xB0\x41y", "X\xB0\x41Y", true},
        {"\xB0\x41\xB0\x5A", "\xB0\x41\xB0\x7A", false},
        {"A\xB0", "a\xB0", true},                 // a lead byte at the end stands alone
        {"\xFF" "A", "\xFF" "a", true},           // 0xFF is no lead byte
        {"\x80" "A", "\x80" "a", true},           // nor is 0x80
        {"abc", "abcd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(IniNamesEqual(c.a, c.b), c.equal);
        EXPECT_EQ(Folded(c.a) == Folded(c.b), c.equal);
    }
    EXPECT_EQ(Folded("Ab\xB0\x41" "Cd"), "ab\xB0\x41" "cd");
}

// In a UTF-8 file a text that is not CP949 has no UTF-8 form: nothing of the write happens.
TEST(IniDocument, Utf8FileRefusesTextThatIsNotCp949) {
    IniDocument document;
    document.LoadBytes("\xEF\xBB\xBF[S]\nk=1\n");
    EXPECT_EQ(document.encoding(), IniEncoding::Utf8);
    const Result<void> refused = document.WriteString("S", "k", "\xFF");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().cause, "a name or value is not CP949 text, so it has no UTF-8 form");
    EXPECT_FALSE(document.WriteString("\x80", "k", "1"));
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(document.ReadString("s", "K"), "1");

    IniDocument cp949;
    cp949.LoadBytes("[S]\nk=1\n");
    EXPECT_EQ(cp949.encoding(), IniEncoding::Cp949);
    EXPECT_TRUE(cp949.WriteString("S", "k", "\xFF"));  // bytes stay bytes without a mark
    EXPECT_EQ(cp949.Bytes(), "[S]\nk=\xFF\n");
}

TEST(IniDocument, ChangedOnlyByRealWrites) {
    IniDocument document;
    document.LoadBytes("[S]\nk=1\n");
    EXPECT_TRUE(testing::Done(document.WriteString("S", "K", "1")));
    EXPECT_FALSE(document.changed());
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k", "2")));
    EXPECT_TRUE(document.changed());
}

// Many keys in few sections, in an order that makes every insertion land in the middle of the
// file: the result must still follow the placement rules for each section.
TEST(IniDocument, ManyInterleavedInsertionsStayInTheirSections) {
    IniDocument document;
    document.LoadBytes("[A]\na=x\n; tail of A\n[B]\nb=x\n");
    std::string expectedA = "[A]\na=x\n";
    std::string expectedB = "[B]\nb=x\n";
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "K" + std::to_string(i);
        EXPECT_TRUE(testing::Done(document.WriteString(i % 2 ? "a" : "b", key, std::to_string(i))));
        (i % 2 ? expectedA : expectedB) += key + "=" + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 2000; i += 7)
        EXPECT_TRUE(testing::Done(document.WriteString(i % 2 ? "A" : "B", "k" + std::to_string(i), "again")));
    for (int i = 0; i < 2000; i += 7) {
        const std::string from = "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        std::string& text = i % 2 ? expectedA : expectedB;
        text.replace(text.find(from), from.size(), "K" + std::to_string(i) + "=again\n");
    }
    EXPECT_TRUE(BytesEqual(expectedA + "; tail of A\n" + expectedB, document.Bytes()));
}

// Lines keep views of the bytes written; a value larger than the store's pieces, and many
// small ones after it, must all come back whole.
TEST(IniDocument, WrittenBytesStayWholeAcrossStorePieces) {
    IniDocument document;
    const std::string large(3 << 20, 'v');
    EXPECT_TRUE(testing::Done(document.WriteString("S", "big", large)));
    std::string expected = "[S]\r\nbig=" + large + "\r\n";
    for (int i = 0; i < 100000; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_TRUE(testing::Done(document.WriteString("S", key, key)));
        expected += key + "=" + key + "\r\n";
    }
    EXPECT_TRUE(BytesEqual(expected, document.Bytes()));
    EXPECT_EQ(document.ReadString("s", "BIG"), large);
}

class IniDocumentFile : public ::testing::Test {
protected:
    std::size_t EntryCount() const { return folder.Entries().size(); }

    testing::TempFolder folder;
    const std::string dir = folder.path();
    const std::string path = dir + "/Config.ini";
};

TEST_F(IniDocumentFile, MissingFileLoadsEmptyAndUnchangedSaveCreatesNothing) {
    IniDocument document;
    ASSERT_TRUE(testing::Done(document.Load(path)));
    EXPECT_EQ(document.Bytes(), "");
    ASSERT_TRUE(testing::Done(document.Save(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniDocumentFile, UnreadableExistingFileIsAFailureWithItsCause) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    IniDocument document;
    const Result<void> loaded = document.Load(path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.failure().file, path);
    EXPECT_FALSE(loaded.failure().cause.empty());
}

TEST_F(IniDocumentFile, SaveReplacesWholeKeepsModeAndSkipsUnchanged) {
    WriteFileBytes(path, "[S]\nk = 1\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(testing::SetModifiedTime(path, 1000000000));

    IniDocument document;
    ASSERT_TRUE(testing::Done(document.Load(path)));
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k", "1")));
    ASSERT_TRUE(testing::Done(document.Save(path)));
    EXPECT_EQ(testing::ModifiedTime(path), 1000000000) << "an unchanged document touched the file";

    EXPECT_TRUE(testing::Done(document.WriteString("s", "K", "2")));
    EXPECT_TRUE(testing::Done(document.WriteString("T", "x", "y")));
    ASSERT_TRUE(testing::Done(document.Save(path)));
    EXPECT_TRUE(BytesEqual("[S]\nk=2\n[T]\nx=y\n", ReadFileBytes(path)));
#ifndef _WIN32  // Windows keeps no mode bits
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(EntryCount(), 1u) << "a temporary file was left behind";
}

// Writes into sections the document made are matched later, a section at a time: repeats,
// reads and saves between writes must give what writing each at once gives.
TEST_F(IniDocumentFile, MadeSectionsTakeRepeatsReadsAndSavesBetweenWrites) {
    IniDocument document;
    ASSERT_TRUE(testing::Done(document.Load(path)));
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k", "1")));
    EXPECT_TRUE(testing::Done(document.WriteString("T", "x", "1")));
    EXPECT_TRUE(testing::Done(document.WriteString("s", "K", "2")));  // the first spelling stays
    EXPECT_EQ(document.ReadString("S", "k"), "2");
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k2", "v")));
    ASSERT_TRUE(testing::Done(document.Save(path)));
    EXPECT_TRUE(BytesEqual("[S]\r\nk=2\r\nk2=v\r\n[T]\r\nx=1\r\n", ReadFileBytes(path)));

    EXPECT_TRUE(testing::Done(document.WriteString("S", "K2", "v")));
    EXPECT_TRUE(testing::Done(document.WriteString("t", "X", "1")));
    EXPECT_FALSE(document.changed()) << "a value written again changed the document";
    EXPECT_TRUE(testing::Done(document.WriteString("T", "y", "2")));
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k", "3")));
    EXPECT_TRUE(document.changed());
    EXPECT_TRUE(BytesEqual("[S]\r\nk=3\r\nk2=v\r\n[T]\r\nx=1\r\ny=2\r\n", document.Bytes()));
}

TEST_F(IniDocumentFile, SaveIntoMissingFolderFailsWithCause) {
    IniDocument document;
    EXPECT_TRUE(testing::Done(document.WriteString("S", "k", "v")));
    const std::string target = dir + "/no/such/folder/Config.ini";
    const Result<void> saved = document.Save(target);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.failure().file, target);
    EXPECT_FALSE(saved.failure().cause.empty());
    EXPECT_EQ(EntryCount(), 0u);
}

}  // namespace
}  // namespace colvane
