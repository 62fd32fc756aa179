// The whole generated class, header and source, in each flavour, against hand-written files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "codegen/Banner.h"
#include "codegen/CppGeneration.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "definition/Definition.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::TestDataPath;

// One row of the parameter table. The folder holds both the input definition.csv and the expected
// Config.h and Config.cpp, while toolSelect and iniFunction are combined by FlavourOf. Rows that
// leave out the template set get Classic.
struct ClassCase {
    const char* folder;
    int toolSelect;
    int iniFunction;
    TemplateSet templates = TemplateSet::Classic;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClassCase. A failing row then prints as, say, "class_mfc (1, 0)".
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

// Builds the settings shared by the tests; the output paths stay unset here, and only the on-disk
// test fills them in.
CppJob Job(const ClassCase& c) {
    CppJob job;
    job.flavour = FlavourOf(c.toolSelect, c.iniFunction);
    job.templates = c.templates;
    job.className = "Config";
    // The clock is fixed because the banner date is part of the compared bytes: 2009, 3, 15 must
    // come out as the 2009.03.15 in the golden files, whatever day the test runs.
    job.log = Log({}, [] { return LocalTime{2009, 3, 15, 10, 20, 30, 400}; });
    return job;
}

class GoldenClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(GoldenClass, HeaderPassesGiveTheHandWrittenHeader) {
    const ClassCase& c = GetParam();
    const CppJob job = Job(c);
    const Definition definition = *Definition::FromBytes(Golden(c, "definition.csv"));

    std::string header;
    OutputWriter out(header);
    // The prologue goes first because both passes write to the same output, and the byte
    // comparison depends on their order.
    WriteHeaderPrologue(job, BannerTextsAt(job.log.Now()), out);
    WriteHeaderMembers(job, definition, out);
    EXPECT_TRUE(testing::Done(out.Flush()));
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.h"), header)) << c.folder << "/Config.h";
}

TEST_P(GoldenClass, SourcePassesGiveTheHandWrittenSource) {
    const ClassCase& c = GetParam();
    const CppJob job = Job(c);
    const Definition definition = *Definition::FromBytes(Golden(c, "definition.csv"));

    std::string source;
    OutputWriter out(source);
    WriteSourcePrologue(job, BannerTextsAt(job.log.Now()), out);
    WriteIniMethods(job, definition, out);
    // Flush comes before the comparison, which reads the string behind the writer. EXPECT lets the
    // comparison run even if the flush fails.
    EXPECT_TRUE(testing::Done(out.Flush()));
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.cpp"), source)) << c.folder << "/Config.cpp";
}

INSTANTIATE_TEST_SUITE_P(Flavours, GoldenClass, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClassCase>& param) {
                             // The folder alone would give duplicate test names, which GoogleTest
                             // rejects: class_mfc is listed twice, and the suffix makes
                             // class_mfc_ini0 and class_mfc_ini1.
                             return std::string(param.param.folder) + "_ini" + std::to_string(param.param.iniFunction);
                         });

// The full command writes the same bytes to disk as the passes do in memory.
TEST(GoldenClassOnDisk, CppGenerationWritesTheHandWrittenFiles) {
    const ClassCase c{"class_vcl_profile", 0, 0};
    // The clock count in the name keeps separate runs out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("colvane_golden_class_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    CppJob job = Job(c);
    job.headerFile = (dir / "Saved.h").string();
    job.sourceFile = (dir / "Saved.cpp").string();

    const Result<CppResult> result =
        GenerateCpp(job, *Definition::Read(TestDataPath(std::string("golden/") + c.folder + "/definition.csv")));
    // This must be a fatal assertion, since the next line dereferences result.
    ASSERT_TRUE(testing::Done(result));
    EXPECT_EQ(result->banner.date, "2009.03.15");
    // Saved under another name, the source still includes "Config.h".
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.h"), ReadFileBytes(job.headerFile)));
    EXPECT_TRUE(BytesEqual(Golden(c, "Config.cpp"), ReadFileBytes(job.sourceFile)));

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace colvane
