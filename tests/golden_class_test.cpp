// The whole generated class, header and source, in each flavour, against hand-written files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "GoldenCompare.h"
#include "codegen/CppGeneration.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "definition/DefinitionStream.h"
#include "state/WorkingState.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::TestDataPath;

struct ClassCase {
    const char* folder;
    int toolSelect;
    int iniFunction;
    TemplateSet templates = TemplateSet::Classic;
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.folder << " (" << c.toolSelect << ", " << c.iniFunction << ")"; }

// The header and the source depend only on the flavour; the MFC case is run with both INI selections.
// The mended files are the classic ones with the mended lines substituted by hand.
const ClassCase kCases[] = {
    {"class_tinifile", 0, 1},
    {"class_vcl_profile", 0, 0},
    {"class_mfc", 1, 0},
    {"class_mfc", 1, 1},
    {"class_mended_tinifile", 0, 1, TemplateSet::Mended},
    {"class_mended_vcl_profile", 0, 0, TemplateSet::Mended},
    {"class_mended_mfc", 1, 0, TemplateSet::Mended},
    {"class_mended_mfc", 1, 1, TemplateSet::Mended},
};

std::string Golden(const ClassCase& c, const char* file) {
    return ReadFileBytes(TestDataPath(std::string("golden/") + c.folder + "/" + file));
}

void Prepare(WorkingState& form, const ClassCase& c) {
    form.SetClock([] { return LocalTime{2009, 3, 15, 10, 20, 30, 400}; });
    form.nToolSelect = c.toolSelect;
    form.nIniFunction = c.iniFunction;
    form.templateSet = c.templates;
    form.sClassName = "Config";
}

class GoldenClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(GoldenClass, HeaderPassesGiveTheHandWrittenHeader) {
    const ClassCase& c = GetParam();
    WorkingState form;
    Prepare(form, c);
    DefinitionStream definition(Golden(c, "definition.csv"));

    std::string header;
    OutputWriter out(header);
    ASSERT_TRUE(WriteHeaderPrologue(form, form.sClassName, out));
    EXPECT_TRUE(WriteHeaderMembers(form, form.sClassName, definition, out));
    EXPECT_TRUE(out.Flush());
    EXPECT_FALSE(out.failed());
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.h"), header)) << c.folder << "/Config.h";
}

// The source passes read the banner texts that the header prologue sets, so both run, as in a command.
TEST_P(GoldenClass, SourcePassesGiveTheHandWrittenSource) {
    const ClassCase& c = GetParam();
    WorkingState form;
    Prepare(form, c);
    DefinitionStream definition(Golden(c, "definition.csv"));

    std::string header;
    OutputWriter headerOut(header);
    ASSERT_TRUE(WriteHeaderPrologue(form, form.sClassName, headerOut));
    std::string source;
    OutputWriter out(source);
    ASSERT_TRUE(WriteSourcePrologue(form, form.sClassName, out));
    EXPECT_TRUE(WriteIniMethods(form, form.sClassName, definition, out));
    EXPECT_TRUE(out.Flush());
    EXPECT_FALSE(out.failed());
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.cpp"), source)) << c.folder << "/Config.cpp";
    EXPECT_EQ(form.sLastClassName, "Config");
}

INSTANTIATE_TEST_SUITE_P(Flavours, GoldenClass, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClassCase>& param) {
                             return std::string(param.param.folder) + "_ini" + std::to_string(param.param.iniFunction);
                         });

// The full command writes the same bytes to disk as the passes do in memory.
TEST(GoldenClassOnDisk, CppGenerationWritesTheHandWrittenFiles) {
    const ClassCase c{"class_vcl_profile", 0, 0};
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("colvane_golden_class_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    WorkingState form;
    Prepare(form, c);
    form.sCsvFileName = TestDataPath(std::string("golden/") + c.folder + "/definition.csv");
    form.sHeaderFileName = (dir / "Saved.h").string();
    form.sSourceFileName = (dir / "Saved.cpp").string();

    const CppGenerationOutcome outcome = RunCppGeneration(form);
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.headerWritten);
    EXPECT_TRUE(outcome.sourceWritten);
    EXPECT_TRUE(outcome.failures.empty());
    // Saved under another name, the source still includes "Config.h".
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.h"), ReadFileBytes(form.sHeaderFileName)));
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.cpp"), ReadFileBytes(form.sSourceFileName)));

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace colvane
