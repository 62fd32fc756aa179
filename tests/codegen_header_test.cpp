// The generated header: banner, class head and member lines, against hand-made golden files.
#include <gtest/gtest.h>

#include <string>

#include "codegen/Banner.h"
#include "codegen/CodegenTexts.h"
#include "codegen/HeaderGenerator.h"
#include "codegen_test_support.h"
#include "GoldenCompare.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::ClassJob;
using testing::RecordingLog;
using testing::Stamped;
using testing::TestDataPath;

// The definitions built in this file start with this line, and the rows appended to it fill its
// columns in this order. It ends in LF alone while the member rows below end in CR LF, so one
// definition can mix both line ends.
const std::string kTitle = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";

// Both header operations in the command's order; members only after a true prologue.
std::string GenerateHeader(const CppJob& job, const std::string& definitionBytes) {
    // Returned without a flush or close, so the bytes must be here once WriteHeaderMembers
    // returns.
    std::string out;
    OutputWriter header(out);
    // Dereferenced without a check, so callers must pass bytes that parse.
    const Definition definition = *Definition::FromBytes(definitionBytes);
    // The date comes through the job's log, so the clock of the RecordingLog behind the job
    // decides it.
    WriteHeaderPrologue(job, BannerTextsAt(job.log.Now()), header);
    WriteHeaderMembers(job, definition, header);
    return out;
}

struct GoldenCase {
    const char* folder;
    // 0 for VCL, 1 for MFC.
    int tool;
};

TEST(HeaderGenerator, MatchesTheWorkedExamples) {
    const GoldenCase cases[] = {
        {"header_vcl_config", 0},
        {"header_mfc_config", 1},
        {"header_title_only", 0},
    };
    for (const GoldenCase& c : cases) {
        // The INI function selection plays no part in the header.
        for (int iniFunction : {0, 1}) {
            // Each golden file is compared twice, so the trace has to name the INI function as
            // well as the folder.
            SCOPED_TRACE(std::string(c.folder) + " iniFunction " + std::to_string(iniFunction));
            RecordingLog recorder;
            const std::string folder = std::string("golden/") + c.folder + "/";
            const std::string actual = GenerateHeader(ClassJob(recorder, c.tool, iniFunction),
                                                      ReadFileBytes(TestDataPath(folder + "definition.csv")));
            EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(folder + "Config.h")), actual));
        }
    }
}

TEST(HeaderGenerator, LogsStartBeforeWritingAndCompletionAfter) {
    struct LogCase {
        int tool;
        std::string start, done;
    };
    // The class name Config gets the prefix T under tool 0 and C under tool 1.
    const LogCase cases[] = {
        {0, "TConfig" + std::string(texts::kHeaderStartVcl), "TConfig" + std::string(texts::kHeaderDone)},
        {1, "CConfig" + std::string(texts::kHeaderStartMfc), "CConfig" + std::string(texts::kHeaderDone)},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.tool);
        RecordingLog recorder;
        const CppJob job = ClassJob(recorder, c.tool);
        std::string out;
        // Lets the recorder note the size of the output at each log line. The passes are called
        // one by one here, not through GenerateHeader, because the string must be watched before
        // the first write.
        recorder.watched = &out;
        OutputWriter header(out);
        const Definition definition = *Definition::FromBytes(kTitle + "1,S,Port,int,1,0,3,Port,\n");
        WriteHeaderPrologue(job, BannerTextsAt(job.log.Now()), header);
        WriteHeaderMembers(job, definition, header);
        // Fatal, because the checks below index both lines.
        ASSERT_EQ(recorder.lines.size(), 2u);
        EXPECT_EQ(recorder.lines[0], Stamped(c.start));
        EXPECT_EQ(recorder.lines[1], Stamped(c.done));
        EXPECT_EQ(recorder.outputSizeAtLine[0], 0u);  // nothing written before the start line
        // Equal sizes mean that nothing is written after the completion line.
        EXPECT_EQ(recorder.outputSizeAtLine[1], out.size());
        EXPECT_EQ(recorder.lastTimed, recorder.lines[1]);
    }
}

TEST(HeaderGenerator, TheBannerTextsComeFromTheClock) {
    for (int tool : {0, 1}) {
        SCOPED_TRACE(tool);
        RecordingLog recorder;
        // The last millisecond of a day: rounding up would give 1999.12.02. The single-digit day
        // also shows the padding to two digits.
        recorder.clock = [] { return LocalTime{1999, 12, 1, 23, 59, 59, 999}; };
        const CppJob job = ClassJob(recorder, tool);
        const BannerTexts banner = BannerTextsAt(job.log.Now());
        EXPECT_EQ(banner.subScript, "This Is Class Description..");
        EXPECT_EQ(banner.date, "1999.12.01");
        EXPECT_EQ(banner.version, "1.0.0.1");
        std::string out;
        OutputWriter header(out);
        WriteHeaderPrologue(job, banner, header);
        EXPECT_NE(out.find(" Date          : 1999.12.01\r\n"), std::string::npos);
    }
}

TEST(HeaderGenerator, CellAndClassTextIsNeverATemplate) {
    RecordingLog recorder;
    CppJob job = ClassJob(recorder, 0);
    // Used as a printf format, these texts would lose their %s and %d, and the %% in the row's
    // comment would shrink to one percent sign.
    job.className = "A%sB%d";
    const std::string out = GenerateHeader(job, kTitle + "1,S,K%s%d,int,1,0,0,say \"%d\" \\ 100% %%,\n");
    EXPECT_NE(out.find("\tint m_nK%s%d;\t\t// say \"%d\" \\ 100% %%\r\n"), std::string::npos) << out;
    // The include guard and the extern variable take the bare class name; only the class itself
    // has the T.
    EXPECT_NE(out.find("#ifndef A%sB%dH\r\n"), std::string::npos);
    EXPECT_NE(out.find("class TA%sB%d\r\n"), std::string::npos);
    EXPECT_NE(out.find("extern PACKAGE TA%sB%d *A%sB%d;\r\n"), std::string::npos);
    EXPECT_NE(out.find(" Class Name    : TA%sB%d\r\n"), std::string::npos);
}

TEST(HeaderGenerator, MemberLines) {
    struct MemberCase {
        std::string row;  // cells 0..7 of one line, without the line end
        int tool;
        std::string line;  // the member line as written, CR LF included
    };
    // The two dimensions pick the brackets: 1 and 0, or 1 and 1, give a plain member, 1 and 5 give
    // [5], 3 and 0 give [3], and an empty first one with 0 gives []. The type picks both the C++
    // type and the prefix, so long becomes int with m_n and float becomes double with m_d. CString
    // depends on the tool as well: AnsiString for 0, CString for 1.
    const MemberCase cases[] = {
        {"8,Serial,Retry,short,1,1,3,Retries,", 0, "\tRetry;\t\t// Retries\r\n"},
        {"1,S,Count,long,1,0,3,n,", 0, "\tint m_nCount;\t\t// n\r\n"},
        {"1,S,Ratio,float,1,0,3,r,", 1, "\tdouble m_dRatio;\t\t// r\r\n"},
        {"1,S,On,BOOL,1,0,0,o,", 0, "\tbool m_bOn;\t\t// o\r\n"},
        {"1,S,Text,CString,1,0,x,t,", 0, "\tAnsiString m_sText;\t\t// t\r\n"},
        {"1,S,Text,CString,1,0,x,t,", 1, "\tCString m_sText;\t\t// t\r\n"},
        {"1,S,Row,int,1,5,0,r,", 0, "\tint m_nRow[5];\t\t// r\r\n"},
        {"1,S,Col,int,3,0,0,c,", 0, "\tint m_nCol[3];\t\t// c\r\n"},
        {"1,S,Open,int,,0,0,o,", 0, "\tint m_nOpen[];\t\t// o\r\n"},
        {"1,S,Quiet,int,1,0,0,,", 0, "\tint m_nQuiet;\t\t// \r\n"},
        // CP949 "포트" in the comment passes byte for byte.
        {"1,S,Port,int,1,0,0,\xC6\xF7\xC6\xAE,", 0, "\tint m_nPort;\t\t// \xC6\xF7\xC6\xAE\r\n"},
        // Past the eighth comma nothing counts.
        {"1,S,Tail,char,1,1,N,t,never,read,", 0, "\tchar m_cTail;\t\t// t\r\n"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.row);
        RecordingLog recorder;
        const std::string out = GenerateHeader(ClassJob(recorder, c.tool), kTitle + c.row + "\r\n");
        const std::string heading = "\r\n\t// \xBA\xAF\xBC\xF6 \xBC\xB3\xC1\xA4..\r\n";
        const std::size_t at = out.find(heading);
        // Fatal, because adding to npos would wrap round and compare the wrong text.
        ASSERT_NE(at, std::string::npos);
        // The 4 is the length of the closing "};" with its CR LF. Taking it in proves that the row
        // gave exactly one line, with nothing between it and the end of the class.
        EXPECT_EQ(out.substr(at + heading.size(), c.line.size() + 4), c.line + "};\r\n");
    }
}

TEST(HeaderGenerator, DuplicateRowsGiveDuplicateDeclarations) {
    RecordingLog recorder;
    // Rows are not merged by key: both lines appear, one after the other, before the class closes.
    const std::string out =
        GenerateHeader(ClassJob(recorder, 0), kTitle + "1,S,Port,int,1,0,3,p,\n2,S,Port,int,1,0,3,p,\n");
    EXPECT_NE(out.find("\tint m_nPort;\t\t// p\r\n\tint m_nPort;\t\t// p\r\n};\r\n"), std::string::npos);
}

}  // namespace
}  // namespace colvane
