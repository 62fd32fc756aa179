// The start of the generated source file, against hand-made golden files.
#include <gtest/gtest.h>

#include <string>

#include "codegen/CodegenTexts.h"
#include "codegen/SourcePrologue.h"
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

// The banner texts as a run makes them at the fixed clock.
const BannerTexts kBanner{"This Is Class Description..", "2009.03.15", "1.0.0.1"};

// Every case starts with a fresh recorder and output string, so neither log lines nor bytes carry
// over from the case before.
TEST(SourcePrologue, MatchesTheWorkedExamples) {
    struct GoldenCase {
        const char* file;
        // With tool 0 the two iniFunction values expect different golden files; with tool 1 both
        // expect the same one, so there the setting must not change the prologue.
        int tool, iniFunction;
        // Kept without the time stamp, which Stamped puts in front at the comparison.
        std::string logLine;
    };
    const GoldenCase cases[] = {
        {"golden/source_prologue_vcl_inifiles/Config.cpp", 0, 1, "TConfig" + std::string(texts::kSourceStartVcl)},
        {"golden/source_prologue_vcl_profile/Config.cpp", 0, 0, "TConfig" + std::string(texts::kSourceStartVcl)},
        {"golden/source_prologue_mfc/Config.cpp", 1, 0, "CConfig" + std::string(texts::kSourceStartMfc)},
        {"golden/source_prologue_mfc/Config.cpp", 1, 1, "CConfig" + std::string(texts::kSourceStartMfc)},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " iniFunction " + std::to_string(c.iniFunction));
        RecordingLog recorder;
        std::string out;
        // Must be set before the call: with no watched string the recorder stores size 0 for each
        // line, and the size check below would pass even if output came first.
        recorder.watched = &out;
        OutputWriter source(out);
        WriteSourcePrologue(ClassJob(recorder, c.tool, c.iniFunction), kBanner, source);
        EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(c.file)), out));
        // An assert, because the next two checks index element 0 of vectors that would be empty if
        // nothing was logged.
        ASSERT_EQ(recorder.lines.size(), 1u);
        EXPECT_EQ(recorder.lines[0], Stamped(c.logLine));
        EXPECT_EQ(recorder.outputSizeAtLine[0], 0u);  // logged before anything is written
    }
}

// The %s in the first text must come out as it went in, which shows that banner texts are not used
// as format strings.
TEST(SourcePrologue, BannerTakesTheRunsTexts) {
    RecordingLog recorder;
    std::string out;
    OutputWriter source(out);
    WriteSourcePrologue(ClassJob(recorder, 0), BannerTexts{"Sub %s", "1999.12.31", "9.9"}, source);
    EXPECT_NE(out.find(" SubScript     : Sub %s\r\n Date          : 1999.12.31\r\n Ver           : 9.9\r\n"),
              std::string::npos)
        << out;
}

TEST(SourcePrologue, ClassNameIsWrittenUnchanged) {
    struct NameCase {
        int tool;
        std::string name;
        // Tool 0 puts T before the class name and tool 1 puts C, while the include line takes the
        // bare name: 9Lives gives 9Lives.h.
        std::string expected;  // a line that must appear
    };
    const NameCase cases[] = {
        {0, "My Class", "TMy Class *My Class = new TMy Class();\r\n"},
        {0, "9Lives", "#include \"9Lives.h\"\r\n"},
        {0, "A%sB%d", "TA%sB%d::~TA%sB%d()\r\n"},
        {1, "A%sB%d", "\r\nCA%sB%d::CA%sB%d()\r\n{}\r\n"},
        {1, "A\"\\B", "#include \"A\"\\B.h\"\r\n"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLog recorder;
        CppJob job = ClassJob(recorder, c.tool);
        // Replaces the Config that ClassJob fills in.
        job.className = c.name;
        std::string out;
        OutputWriter source(out);
        WriteSourcePrologue(job, kBanner, source);
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace colvane
