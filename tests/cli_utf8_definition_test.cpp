// Definitions saved as UTF-8: what --check says about them, and --input-encoding utf-8, which
// must give exactly the outputs of the same definition saved as CP949.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::WriteFileBytes;

// The conversion test compares files from separate runs, and a fixed date keeps the banners equal
// even if midnight passes between them.
const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The title is plain ASCII, so its bytes are the same in both encodings and it can precede either
// set of rows.
constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";

// One definition, saved both ways: "포트 번호" (port number) and "속도" (speed) in the comments.
const std::string kUtf8Rows =
    "1,Serial,Port,int,1,0,3,\xED\x8F\xAC\xED\x8A\xB8 \xEB\xB2\x88\xED\x98\xB8,\r\n"
    "2,Serial,Baud,long,2,0,9600,\xEC\x86\x8D\xEB\x8F\x84,\r\n"
    "3,Grid,Cell,double,2,2,0.5,Cell size,\r\n";
// Apart from the bytes of the two Korean comments these rows must stay equal to kUtf8Rows, since
// the outputs of both are compared byte for byte. A cell changed in one has to be changed in the
// other.
const std::string kCp949Rows =
    "1,Serial,Port,int,1,0,3,\xC6\xF7\xC6\xAE \xB9\xF8\xC8\xA3,\r\n"
    "2,Serial,Baud,long,2,0,9600,\xBC\xD3\xB5\xB5,\r\n"
    "3,Grid,Cell,double,2,2,0.5,Cell size,\r\n";

std::string Definition(std::string_view prefix, std::string_view rows) {
    return std::string(prefix) + std::string(kTitle) + std::string(rows);
}

TEST(Utf8Check, ReportsTheByteOrderMarkAndTheFirstUtf8LineWithTheWayOut) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;  // the line numbers reported, in order
    };
    const Case cases[] = {
        {"with a byte-order mark", Definition(kBom, kUtf8Rows), {"Config.csv:1:", "Config.csv:2:"}},
        {"without one", Definition("", kUtf8Rows), {"Config.csv:2:"}},
        {"UTF-8 first on a later line", Definition("", "1,A,B,int,1,0,0,plain,\r\n" + kUtf8Rows), {"Config.csv:3:"}},
        {"a byte-order mark on ASCII text", Definition(kBom, "1,A,B,int,1,0,0,plain,\r\n"), {"Config.csv:1:"}},
        {"CP949", Definition("", kCp949Rows), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteFileBytes(folder / "Config.csv", c.bytes);
        const auto result = RunGen({"--check", "--strict", "Config.csv"}, folder.path());
        // With --strict a finding makes the status 1, so a case that expects no lines must also
        // end with 0.
        EXPECT_EQ(result.status, c.lines.empty() ? 0 : 1) << result.out << result.err;
        std::vector<std::string> reported;
        std::size_t start = 0;
        // The condition sets end before the body and the step use it. Text after the last line
        // feed is not collected, so a finding has to end its line to be counted.
        for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = result.out.substr(start, end - start);
            // What stands before the first space is the file and line, such as "Config.csv:2:",
            // which keeps the wording out of the comparison.
            reported.push_back(line.substr(0, line.find(' ')));
            EXPECT_NE(line.find("UTF-8"), std::string::npos) << line;
            EXPECT_NE(line.find("--input-encoding utf-8"), std::string::npos) << line;
        }
        EXPECT_EQ(reported, c.lines) << result.out;
    }
}

// These are the bytes that give two findings in the test above; once the encoding is named,
// neither the mark nor the Korean text is reported, even under --strict.
TEST(Utf8Check, ADefinitionReadAsUtf8IsCheckedAsItsConversion) {
    TempFolder folder;
    WriteFileBytes(folder / "Config.csv", Definition(kBom, kUtf8Rows));
    const auto result = RunGen({"--check", "--strict", "--input-encoding", "utf-8", "Config.csv"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
}

TEST(Utf8Input, GivesTheOutputsOfTheSameDefinitionSavedAsCp949) {
    TempFolder folder;
    // Every run gets its own subfolder but the same file names inside it, so a name that reaches
    // an output cannot make two runs differ. The status is checked with EXPECT because a fatal
    // ASSERT does not compile in a function that returns a value.
    const auto run = [&](const std::string& name, const std::string& bytes, std::vector<std::string> args) {
        fs::create_directory(folder / name);
        WriteFileBytes(folder / name + "/Config.csv", bytes);
        for (const char* arg : {"--reference", "Config.md", "Config.csv", "Config"}) args.push_back(arg);
        const auto result = RunGen(args, folder / name, kBannerDate);
        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        return folder / name;
    };
    for (const char* tool : {"vcl", "mfc"}) {
        SCOPED_TRACE(tool);
        // For each tool the CP949 run is the baseline, and the UTF-8 definition is then held
        // against it without and with the byte-order mark.
        const std::string cp949 = run(std::string("cp949-") + tool, Definition("", kCp949Rows), {"--tool", tool});
        for (const std::string_view prefix : {std::string_view(), kBom}) {
            const std::string utf8 = run(std::string(prefix.empty() ? "utf8-" : "bom-") + tool,
                                         Definition(prefix, kUtf8Rows), {"--tool", tool, "--input-encoding=utf-8"});
            for (const char* output : {"/Config.h", "/Config.cpp", "/Config.ini", "/Config.md"}) {
                SCOPED_TRACE(utf8 + output);
                EXPECT_TRUE(BytesEqual(ReadFileBytes(cp949 + output), ReadFileBytes(utf8 + output)));
            }
        }
    }
}

TEST(Utf8Input, ACharacterCp949CannotHoldNamesItsLineAndColumnAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string where;  // the start of the one error line
        std::string what;
    };
    // In the first case the cells before the comment fill columns 1 to 19, the two syllables 20
    // and 21, the space 22, so the emoji is at 23; counted in bytes it would be 27. In the second,
    // 24 ASCII characters precede byte 0xC6, which UTF-8 reads as the start of a two-byte
    // sequence, but the 0xF7 after it cannot continue one.
    const Case cases[] = {
        // "속도 😀": the column counts characters, not bytes.
        {"an emoji", Definition(kBom, "1,A,Port,int,1,0,3,\xEC\x86\x8D\xEB\x8F\x84 \xF0\x9F\x98\x80,\r\n"),
         "Config.csv:2:23: ", "(U+1F600) has no CP949 form"},
        {"CP949 read as UTF-8", Definition("", kCp949Rows), "Config.csv:2:25: ", "byte 0xC6 is not well-formed UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Generating and checking must fail in the same way, as both have to convert the
        // definition first.
        for (const std::vector<std::string>& options : {std::vector<std::string>{"Config.csv", "Config"},
                                                        std::vector<std::string>{"--check", "Config.csv"}}) {
            TempFolder folder;
            WriteFileBytes(folder / "Config.csv", c.bytes);
            std::vector<std::string> args = {"--input-encoding", "utf-8"};
            args.insert(args.end(), options.begin(), options.end());
            const auto result = RunGen(args, folder.path());
            EXPECT_EQ(result.status, 1) << result.err;
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // that the error text begins with the place.
            EXPECT_EQ(result.err.rfind(c.where + "error: ", 0), 0u) << result.err;
            EXPECT_NE(result.err.find(c.what), std::string::npos) << result.err;
            EXPECT_EQ(testing::CountLines(result.err), 1u) << result.err;
            EXPECT_EQ(result.out, "");
            // The definition is the single entry left, so a run that fails in conversion leaves no
            // empty or partial output behind.
            EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv"}));
        }
    }
}

}  // namespace
}  // namespace colvane
