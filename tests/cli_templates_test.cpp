// colvane-gen --templates: the mended set on request, the classic set by default, and the
// reference and the check as they are whatever the set.
#include <gtest/gtest.h>

#include <string>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;
using testing::TestDataPath;

// 2009-03-15 UTC, the date of the hand-written classes.
const std::map<std::string, std::string> kBannerDate = {{"SOURCE_DATE_EPOCH", "1237112430"}};

// Both generated files are compared byte for byte with the ones beside the definition.csv they
// came from, so a case needs just its options and its folder. The empty option list stands for a
// command line without --templates.
TEST(CliTemplates, EachSetWritesItsHandWrittenClass) {
    struct Case {
        std::vector<std::string> templates;
        const char* folder;
    };
    const Case cases[] = {
        {{}, "class_mfc"},
        {{"--templates", "classic"}, "class_mfc"},
        {{"--templates=mended"}, "class_mended_mfc"},
        {{"--templates", "mended", "--if-changed"}, "class_mended_mfc"},  // the path colvane_generate takes
    };
    for (const Case& c : cases) {
        // A new folder per case means --if-changed in the last one meets no Config files left by
        // an earlier case and has to write its own.
        TempFolder folder;
        const std::string golden = TestDataPath(std::string("golden/") + c.folder + "/");
        std::vector<std::string> args = c.templates;
        args.insert(args.end(), {"--tool", "mfc", "--cpp", "--class", "Config", golden + "definition.csv", "Config"});
        const auto result = RunGen(args, folder.path(), kBannerDate);
        // A run that fails ends the whole test here, so the comparisons below read files from a
        // run that returned 0.
        ASSERT_EQ(result.status, 0) << c.folder << ": " << result.err;
        EXPECT_TRUE(BytesEqual(ReadFileBytes(golden + "Config.h"), ReadFileBytes(folder.path() + "/Config.h"))) << c.folder;
        EXPECT_TRUE(BytesEqual(ReadFileBytes(golden + "Config.cpp"), ReadFileBytes(folder.path() + "/Config.cpp")))
            << c.folder;
    }
}

TEST(CliTemplates, TheReferenceDoesNotDependOnTheSetAndTheCheckJudgesTheChosenOne) {
    const std::string definition = TestDataPath("golden/class_mfc/definition.csv");
    TempFolder folder;
    const auto classicCheck = RunGen({"--check", definition}, folder.path());
    const auto mendedCheck = RunGen({"--templates", "mended", "--check", definition}, folder.path());
    EXPECT_EQ(mendedCheck.status, classicCheck.status);
    // The classic class takes a default's backslash as an escape and reads "false" as true; the mended one does neither.
    for (const char* classicOnly : {"the classic class's default for Name", "Default \"false\" of the bool entry Echo"}) {
        EXPECT_NE(classicCheck.out.find(classicOnly), std::string::npos) << classicCheck.out;
        EXPECT_EQ(mendedCheck.out.find(classicOnly), std::string::npos) << mendedCheck.out;
    }
    EXPECT_NE(mendedCheck.out.find("AnsiString, CString and cstring"), std::string::npos) << mendedCheck.out;

    const std::string plain = TestDataPath("golden/cli_reference/Config.csv");
    ASSERT_EQ(RunGen({"--reference", "classic.md", plain}, folder.path()).status, 0);
    ASSERT_EQ(RunGen({"--templates", "mended", "--reference", "mended.md", plain}, folder.path()).status, 0);
    EXPECT_TRUE(BytesEqual(ReadFileBytes(folder.path() + "/classic.md"), ReadFileBytes(folder.path() + "/mended.md")));
}

}  // namespace
}  // namespace colvane
