// A new INI file is written straight from the rows, without a document: these cases aim at
// what the document's rules decide for the same writes (repeated keys keep their first line
// and spelling, names fold, the section "" comes first, a NUL cuts a name, a section written
// by several groups of rows), each against hand-written bytes and against the same writes
// merged into an empty file, which goes through the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AllocationFailure.h"
#include "GoldenCompare.h"
#include "TestSupport.h"
#include "definition/Definition.h"
#include "inifile/IniFileWriter.h"

namespace colvane {
namespace {

using namespace std::string_literals;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

constexpr std::string_view kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

class IniNewFile : public ::testing::Test {
protected:
    Result<void> Write(const std::string& body, IniWriterOptions options = {}) {
        IniJob job;
        job.iniFile = ini;
        job.options = std::move(options);
        return WriteIniFile(job, *Definition::FromBytes(std::string(kTitle) + body, dir + "/Config.csv"));
    }
    // The file a run makes where there was none, and the file it makes of an empty one.
    std::pair<std::string, std::string> NewAndMerged(const std::string& body) {
        std::filesystem::remove(ini);
        EXPECT_TRUE(Write(body).ok());
        const std::string made = ReadFileBytes(ini);
        WriteFileBytes(ini, "");
        EXPECT_TRUE(Write(body).ok());
        return {made, ReadFileBytes(ini)};
    }

    TempFolder folder;
    const std::string dir = folder.path();
    const std::string ini = dir + "/Config.ini";
};

struct NewFileCase {
    const char* what;
    std::string body;
    std::string expected;
};

TEST_F(IniNewFile, EachCaseGivesTheBytesTheDocumentGives) {
    const NewFileCase cases[] = {
        {"a repeated pair keeps its first line and spelling and takes the later value",
         "1,S,Port,int,1,0,3,first,\n2,s,PORT,int,1,0,4,second,\n",
         "[S]\r\nPort=4\r\n[S_EXPLAIN]\r\nPort=second\r\n[S_DIVISION]\r\nPort=int\r\n"},
        {"a later value that reads the same once trimmed leaves the line as it is",
         "1,S,K,int,1,0,3 \0x,e,\n2,S,K,int,1,0,3,e,\n"s,
         "[S]\r\nK=3 \r\n[S_EXPLAIN]\r\nK=e\r\n[S_DIVISION]\r\nK=int\r\n"},
        {"an element key meets another row's key of that spelling",
         "1,S,K,int,2,0,1,e,\n2,S,k_1,bool,1,0,9,f,\n",
         "[S]\r\nK_0=1\r\nK_1=9\r\n[S_EXPLAIN]\r\nK_0=e_0\r\nK_1=f\r\n[S_DIVISION]\r\nK_0=int\r\nK_1=bool\r\n"},
        {"the section \"\" stands before every header; its companions where they were made",
         "1,A,K,int,1,0,1,a,\n2,,L,int,1,0,2,b,\n",
         "L=2\r\n[A]\r\nK=1\r\n[A_EXPLAIN]\r\nK=a\r\n[A_DIVISION]\r\nK=int\r\n[_EXPLAIN]\r\nL=b\r\n[_DIVISION]\r\nL=int\r\n"},
        {"a NUL cuts the section name: all three parts go into one section, the last value stays",
         "1,A\0x,K,int,1,0,3,e,\n"s, "[A]\r\nK=int\r\n"},
        {"a section that is another section's companion takes both groups' rows in file order",
         "1,A,K,int,1,0,1,a,\n2,A_EXPLAIN,M,int,1,0,2,b,\n3,A,N,int,1,0,3,c,\n",
         "[A]\r\nK=1\r\nN=3\r\n[A_EXPLAIN]\r\nK=a\r\nM=2\r\nN=c\r\n[A_DIVISION]\r\nK=int\r\nN=int\r\n"
         "[A_EXPLAIN_EXPLAIN]\r\nM=b\r\n[A_EXPLAIN_DIVISION]\r\nM=int\r\n"},
        {"CP949 names fold only their ASCII letters; a trail byte that reads as a letter stays",
         "1,\xb0\xa1S,\xb0\x41k,int,1,0,1,a,\n2,\xb0\xa1s,\xb0\x61K,int,1,0,2,b,\n3,\xb0\xa1S,\xb0\x41K,int,1,0,3,c,\n",
         "[\xb0\xa1S]\r\n\xb0\x41k=3\r\n\xb0\x61K=2\r\n[\xb0\xa1S_EXPLAIN]\r\n\xb0\x41k=c\r\n\xb0\x61K=b\r\n"
         "[\xb0\xa1S_DIVISION]\r\n\xb0\x41k=int\r\n\xb0\x61K=int\r\n"},
        {"a two-dimensional row and a one-dimensional row of the same key",
         "1,S,K,int,2,2,0,e,\n2,S,K_1,int,2,0,5,f,\n",
         "[S]\r\nK_0_0=0\r\nK_0_1=0\r\nK_1_0=5\r\nK_1_1=5\r\n[S_EXPLAIN]\r\nK_0_0=e_0_0\r\nK_0_1=e_0_1\r\nK_1_0=f_0\r\n"
         "K_1_1=f_1\r\n[S_DIVISION]\r\nK_0_0=int\r\nK_0_1=int\r\nK_1_0=int\r\nK_1_1=int\r\n"},
    };
    for (const NewFileCase& c : cases) {
        const auto [made, merged] = NewAndMerged(c.body);
        EXPECT_EQ(made, c.expected) << c.what;
        EXPECT_EQ(made, merged) << c.what;
    }
}

TEST_F(IniNewFile, ManySectionsAndOneLargeSectionAsTheDocumentWritesThem) {
    // Rows of 40 sections in turn, with repeats across them; then one section of rows enough
    // that they are read where they stand rather than copied together.
    std::string interleaved;
    for (int i = 0; i < 3000; ++i) {
        interleaved += std::to_string(i) + ",Sec" + std::to_string(i % 40) + ",Key" + std::to_string(i % 1300) + "," +
                       (i % 3 == 0 ? "int,3,0," : "bool,1,0,") + std::to_string(i) + ",c" + std::to_string(i % 7) + ",\n";
    }
    const auto [made, merged] = NewAndMerged(interleaved);
    EXPECT_EQ(made, merged);
    EXPECT_NE(made.find("[Sec39_DIVISION]\r\n"), std::string::npos);

    std::string large;
    const std::string explain(60, 'x');
    for (int i = 0; i < 160000; ++i)
        large += std::to_string(i) + ",One,K" + std::to_string(i % 150000) + ",int,1,0," + std::to_string(i) + "," + explain + ",\n";
    const auto [bigMade, bigMerged] = NewAndMerged(large);
    EXPECT_EQ(bigMade.size(), bigMerged.size());
    EXPECT_TRUE(bigMade == bigMerged);
    EXPECT_NE(bigMade.find("\r\nK0=150000\r\n"), std::string::npos);
}

TEST_F(IniNewFile, APreviewGetsNothingBeforeAndTheFileAfterAndWritesNothing) {
    std::optional<std::pair<std::string, std::string>> seen;
    IniWriterOptions options;
    options.preview = [&](std::string_view before, std::string_view after, IniEncoding) { seen.emplace(before, after); };
    EXPECT_TRUE(Write("1,S,K,int,1,0,3,e,\n", options).ok());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->first, "");
    EXPECT_EQ(seen->second, "[S]\r\nK=3\r\n[S_EXPLAIN]\r\nK=e\r\n[S_DIVISION]\r\nK=int\r\n");
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(IniNewFile, FailuresLeaveNoFileBehind) {
    struct FailureCase {
        const char* what;
        std::string body;
        std::string cause;
    };
    const FailureCase cases[] = {
        {"a value ending in a lone lead byte in the second row", "1,S,K,int,1,0,3,e,\n2,S,L,int,1,0,4\x81,f,\n",
         "a name or value ends in a CP949 lead byte without its trail byte, which would take the line end after it and "
         "join the next line"},
        {"a key cut by a NUL to a lone lead byte, in an array", "1,S,K,int,1,0,3,e,\n2,S,L\x81\0z,int,2,0,4,f,\n"s,
         "a name or value ends in a CP949 lead byte without its trail byte, which would take the line end after it and "
         "join the next line"},
        {"a key the reader could never find", "1,S,K,int,1,0,3,e,\n2,S,;L,int,1,0,4,f,\n",
         "Key \";L\" starts with \";\", which makes its INI line a comment; the INI reader could never find it again"},
    };
    for (const FailureCase& c : cases) {
        const Result<void> result = Write(c.body);
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.failure().cause, c.cause) << c.what;
        EXPECT_EQ(folder.Entries(), std::set<std::string>{}) << c.what;
    }
}

TEST_F(IniNewFile, MemoryRunningOutNamesARowAndLeavesNoFile) {
    std::string body;
    for (int i = 0; i < 200; ++i) body += std::to_string(i) + ",S" + std::to_string(i % 5) + ",K" + std::to_string(i) + ",int,4,0,1,e,\n";
    for (std::size_t allowed : {0u, 3u, 10u, 40u}) {
        std::optional<testing::FailedAllocation> allocation;
        IniWriterOptions options;
        bool armed = false;
        options.progress = [&](std::uint64_t, std::uint64_t) {
            if (armed) return;
            armed = true;
            allocation.emplace(allowed);
        };
        const Result<void> result = Write(body, options);
        ASSERT_TRUE(allocation && allocation->happened()) << allowed;
        allocation.reset();
        ASSERT_FALSE(result.ok()) << allowed;
        // A row's own, or the save's when it is no row's.
        if (result.failure().cause != "memory ran out while the new file was written") {
            EXPECT_EQ(result.failure().cause, "the row writes 12 entries, more than memory holds") << allowed;
            EXPECT_GE(result.failure().line, 2u) << allowed;
        }
        EXPECT_EQ(folder.Entries(), std::set<std::string>{}) << allowed;
    }
}

}  // namespace
}  // namespace colvane
