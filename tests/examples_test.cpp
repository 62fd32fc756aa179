// The examples the README starts with: the Korean definition passes the strict check and
// generates every output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::TempFolder;

// Runs the generator on the Korean example from the source tree, first as a check and then for
// real. The first test searches the raw bytes for a scalar and an array entry of each type, then
// expects the strict check to pass for each mix of tool, INI function and template set. The second
// generates into a temporary folder and looks at the class name and the start of the INI file.
const std::string kKoreanExample = std::string(COLVANE_SOURCE_DIR) + "/examples/Config.csv";

TEST(Examples, TheKoreanDefinitionHoldsEveryTypeAndShapeAndPassesTheStrictCheck) {
    const std::string bytes = ReadFileBytes(kKoreanExample);
    for (const char* type : {"int", "long", "double", "float", "bool", "BOOL", "char", "AnsiString"}) {
        // Matches the Type, Dim1 and Dim2 cells in a row; the commas around the name keep it from
        // matching part of a longer one.
        EXPECT_NE(bytes.find(std::string(",") + type + ",1,0,"), std::string::npos) << type << " scalar";
        EXPECT_NE(bytes.find(std::string(",") + type + ",2,"), std::string::npos) << type << " array";
    }
    EXPECT_NE(bytes.find(",2,0,"), std::string::npos) << "one-dimensional";
    EXPECT_NE(bytes.find(",2,2,"), std::string::npos) << "two-dimensional";

    const auto check = RunGen({"--check", "--strict", kKoreanExample});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "");
    // Every class reads its defaults back as written, whichever flavour and set.
    for (const char* tool : {"vcl", "mfc"}) {
        for (const char* function : {"standard", "vcl"}) {
            for (const char* set : {"classic", "mended"}) {
                const auto chosen = RunGen({"--check", "--strict", "--tool", tool, "--ini-function", function,
                                            "--templates", set, kKoreanExample});
                EXPECT_EQ(chosen.status, 0) << tool << " " << function << " " << set << "\n" << chosen.out;
            }
        }
    }
}

TEST(Examples, TheKoreanDefinitionGivesTheClassAndTheIniFileInCp949) {
    TempFolder folder;
    for (const char* tool : {"vcl", "mfc"}) {
        // Fixes the time of the run, so the output does not depend on when the test runs.
        const auto result = RunGen({"--tool", tool, "-d", folder.path(), kKoreanExample}, {}, {{"SOURCE_DATE_EPOCH", "1237112430"}});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // The same file name gives TConfig for VCL and CConfig for MFC.
        EXPECT_NE(ReadFileBytes(folder / "Config.h").find(std::string("class ") + (*tool == 'v' ? "T" : "C") + "Config"),
                  std::string::npos);
    }
    // 통신, the first section, in CP949.
    EXPECT_EQ(ReadFileBytes(folder / "Config.ini").rfind("[\xC5\xEB\xBD\xC5]\r\nPort=3\r\n", 0), 0u);
}

}  // namespace
}  // namespace colvane
