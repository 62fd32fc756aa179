// The CMake integration from a consumer's side: the example project configured, as docs/cmake.md
// says, against an install of this build, and built in a temporary folder, with the definition
// changed, touched and left alone between builds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "GoldenCompare.h"
#include "cli_process.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteFileBytes;

const std::map<std::string, std::string> kEnvironment = {{"SOURCE_DATE_EPOCH", "1237112430"}};

ProcessResult Cmake(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"cmake"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", all, {}, kEnvironment);
}

// colvane-gen and its CMake package, installed into `prefix` as docs/cmake.md says.
void InstallCli(const TempFolder& prefix) {
    const auto install = Cmake({"--install", COLVANE_BINARY_DIR, "--prefix", prefix.path(), "--component", "cli"});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
}

TEST(CmakeExample, GeneratesOnBuildAgainOnlyWhenTheDefinitionChanges) {
#ifdef _WIN32
    GTEST_SKIP() << "drives the Linux cmake, which a Windows program under Wine cannot start";
#endif
    TempFolder installed;
    ASSERT_NO_FATAL_FAILURE(InstallCli(installed));
    for (const char* generator : {"Ninja", "Unix Makefiles"}) {
        SCOPED_TRACE(generator);
        TempFolder folder;
        const std::string source = folder / "src";
        const std::string build = folder / "build";
        fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/settings", source, fs::copy_options::recursive);

        const auto configured =
            Cmake({"-S", source, "-B", build, "-G", generator, "-DCMAKE_PREFIX_PATH=" + installed.path()});
        ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
        const auto built = Cmake({"--build", build});
        ASSERT_EQ(built.status, 0) << built.out << built.err;

        const std::string header = build + "/generated/Settings.h";
        const std::string generated = build + "/generated/Settings.cpp";
        ASSERT_TRUE(fs::exists(header)) << built.out;
        ASSERT_TRUE(fs::exists(generated)) << built.out;
        EXPECT_TRUE(fs::exists(build + "/settings_demo"));
        EXPECT_NE(ReadFileBytes(header).find("class CSettings\r\n"), std::string::npos);

        // Set back an hour, so that any rewrite shows whatever the file system's clock resolution.
        const auto aged = fs::file_time_type::clock::now() - std::chrono::hours(1);
        fs::last_write_time(header, aged);
        fs::last_write_time(generated, aged);

        // The definition rewritten with the same bytes: colvane-gen runs, the outputs stay as they were.
        const std::string definition = source + "/Settings.csv";
        const std::string bytes = ReadFileBytes(definition);
        WriteFileBytes(definition, bytes);
        const auto touched = Cmake({"--build", build});
        ASSERT_EQ(touched.status, 0) << touched.out << touched.err;
        EXPECT_EQ(fs::last_write_time(header), aged);
        EXPECT_EQ(fs::last_write_time(generated), aged);

        // Nothing changed since: no work at all.
        const auto again = Cmake({"--build", build});
        ASSERT_EQ(again.status, 0) << again.out << again.err;
        EXPECT_EQ(again.out.find("Generating"), std::string::npos) << again.out;
        EXPECT_EQ(fs::last_write_time(header), aged);

        // A changed comment reaches both files.
        std::string changed = bytes;
        changed.replace(changed.find("Port number"), 11, "Serial port");
        WriteFileBytes(definition, changed);
        const auto rebuilt = Cmake({"--build", build});
        ASSERT_EQ(rebuilt.status, 0) << rebuilt.out << rebuilt.err;
        EXPECT_NE(fs::last_write_time(header), aged);
        EXPECT_NE(fs::last_write_time(generated), aged);
        EXPECT_NE(ReadFileBytes(header).find("Serial port"), std::string::npos);

        // What the check finds shows in the build log, and the build goes on.
        WriteFileBytes(definition, changed + "5,Serial,Mode,integer,1,0,1,Mode,\r\n");
        const auto warned = Cmake({"--build", build});
        ASSERT_EQ(warned.status, 0) << warned.out << warned.err;
        EXPECT_NE((warned.out + warned.err).find("Settings.csv:6: warning: Type \"integer\""), std::string::npos)
            << warned.out << warned.err;
    }
}

// VALIDATE Settings.ini: a value the class would not read fails the build, naming its line;
// the check runs again when the INI file changes, and not otherwise.
TEST(CmakeExample, ValidateFailsTheBuildOnAValueTheClassWouldNotRead) {
#ifdef _WIN32
    GTEST_SKIP() << "drives the Linux cmake, which a Windows program under Wine cannot start";
#endif
    TempFolder installed;
    ASSERT_NO_FATAL_FAILURE(InstallCli(installed));
    TempFolder folder;
    const std::string source = folder / "src";
    const std::string build = folder / "build";
    fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/settings", source, fs::copy_options::recursive);
    const auto configured = Cmake({"-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_PREFIX_PATH=" + installed.path()});
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    const auto built = Cmake({"--build", build});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_NE(built.out.find("Validating Settings.ini"), std::string::npos) << built.out;

    const std::string ini = source + "/Settings.ini";
    const std::string good = ReadFileBytes(ini);
    std::string bad = good;
    bad.replace(bad.find("Port=3"), 6, "Port=three");
    WriteFileBytes(ini, bad);
    const auto failed = Cmake({"--build", build});
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.out.find("Settings.ini:2: error: integer entry 'Port' (Type 'int') holds 'three'"), std::string::npos)
        << failed.out << failed.err;
    EXPECT_TRUE(fs::exists(build + "/generated/Settings.h"));

    WriteFileBytes(ini, good);
    const auto mended = Cmake({"--build", build});
    ASSERT_EQ(mended.status, 0) << mended.out << mended.err;
    const auto again = Cmake({"--build", build});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.find("Validating"), std::string::npos) << again.out;
}

}  // namespace
}  // namespace colvane
