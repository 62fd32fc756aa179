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
using testing::RecordingState;
using testing::Stamped;
using testing::TestDataPath;

// The banner texts as the header generator leaves them for the fixed clock.
void SetBannerTexts(WorkingState& form) {
    form.sSubScript = "This Is Class Description..";
    form.sDate = "2009.03.15";
    form.sVer = "1.0.0.1";
}

TEST(SourcePrologue, MatchesTheWorkedExamples) {
    struct GoldenCase {
        const char* file;
        int tool, iniFunction;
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
        RecordingState form;
        form.nToolSelect = c.tool;
        form.nIniFunction = c.iniFunction;
        SetBannerTexts(form);
        std::string out;
        form.watched = &out;
        OutputWriter source(out);
        EXPECT_TRUE(WriteSourcePrologue(form, "Config", source));
        EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(c.file)), out));
        ASSERT_EQ(form.lines.size(), 1u);
        EXPECT_EQ(form.lines[0], Stamped(c.logLine));
        EXPECT_EQ(form.outputSizeAtLine[0], 0u);  // logged before anything is written
    }
}

TEST(SourcePrologue, BannerTakesTheFormsTexts) {
    RecordingState form;
    form.sSubScript = "Sub %s";
    form.sDate = "1999.12.31";
    form.sVer = "9.9";
    std::string out;
    OutputWriter source(out);
    ASSERT_TRUE(WriteSourcePrologue(form, "Config", source));
    EXPECT_NE(out.find(" SubScript     : Sub %s\r\n Date          : 1999.12.31\r\n Ver           : 9.9\r\n"),
              std::string::npos)
        << out;
}

TEST(SourcePrologue, ClassNameIsWrittenUnchanged) {
    struct NameCase {
        int tool;
        std::string name;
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
        RecordingState form;
        form.nToolSelect = c.tool;
        SetBannerTexts(form);
        std::string out;
        OutputWriter source(out);
        ASSERT_TRUE(WriteSourcePrologue(form, c.name, source));
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

TEST(SourcePrologue, UnknownToolWritesAndLogsNothing) {
    for (int tool : {2, -1, 100}) {
        SCOPED_TRACE(tool);
        RecordingState form;
        form.nToolSelect = tool;
        SetBannerTexts(form);
        std::string out;
        OutputWriter source(out);
        EXPECT_FALSE(WriteSourcePrologue(form, "Config", source));
        EXPECT_EQ(out, "");
        EXPECT_TRUE(form.lines.empty());
    }
}

}  // namespace
}  // namespace colvane
