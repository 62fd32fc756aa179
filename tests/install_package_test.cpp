// Colvane as a user installs it: cmake --install and the Debian packages, and the example project
// configured and built with find_package(Colvane) from the installed tree alone.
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
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProgram;
using testing::TempFolder;

// Goes through env, which looks the tool up on the PATH, so callers pass a bare name such as
// "cmake" as the first argument.
ProcessResult RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/env");
    // SOURCE_DATE_EPOCH is the reproducible-builds convention: tools that honour it write this
    // fixed time in place of the clock's. Every command run through here gets the same value.
    return RunProgram("/usr/bin/env", args, {}, {{"SOURCE_DATE_EPOCH", "1237112430"}});
}

// Paths come back relative to `root`, so ROOT/bin/colvane-gen is listed as "bin/colvane-gen";
// folders themselves are left out, even empty ones. A `root` that does not exist throws, which
// fails the test.
std::set<std::string> FilesUnder(const std::string& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Configures and builds a copy of examples/settings against the Colvane installed under `prefix`.
void BuildExampleAgainst(const std::string& prefix, const TempFolder& folder) {
    // The folder names are fixed and the copy refuses to overwrite files, so call this once per
    // TempFolder. A failed ASSERT here leaves only this function, not the calling test; both
    // callers therefore call it last.
    const std::string source = folder / "example";
    const std::string build = folder / "example-build";
    fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/settings", source, fs::copy_options::recursive);
    const auto configured = RunTool({"cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_PREFIX_PATH=" + prefix});
    ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
    // CMAKE_PREFIX_PATH only adds a place to search, so a Colvane installed elsewhere on the
    // machine could satisfy the example too. The cache entry shows which one find_package took.
    EXPECT_NE(ReadFileBytes(build + "/CMakeCache.txt").find("Colvane_DIR:PATH=" + prefix + "/lib/cmake/Colvane"),
              std::string::npos);
    // Without --verbose Ninja prints short descriptions instead of the command lines, and the
    // check for the program's full path below would have nothing to match.
    const auto built = RunTool({"cmake", "--build", build, "--verbose"});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    // The installed program ran, not the one in the build tree.
    EXPECT_NE(built.out.find(prefix + "/bin/colvane-gen --cpp"), std::string::npos) << built.out;
    EXPECT_NE(ReadFileBytes(build + "/generated/Settings.h").find("class CSettings\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(build + "/settings_demo"));
}

TEST(Install, PutsEveryFileInItsUsualPlaceAndTheExampleFindsTheInstalledPackage) {
    TempFolder folder;
    const std::string root = folder / "root";
    // cmake --install copies what is already built and builds nothing, so the build tree must be
    // complete before this test runs. With no --component, every component is installed.
    const auto installed = RunTool({"cmake", "--install", COLVANE_BINARY_DIR, "--prefix", root});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::set<std::string> files = FilesUnder(root);
    // A lower bound, not an exact list: a missing file fails, an additional one goes unnoticed.
    std::vector<std::string> expected = {
        "bin/colvane-gen",
        "lib/cmake/Colvane/ColvaneConfig.cmake",
        "lib/cmake/Colvane/ColvaneConfigVersion.cmake",
        "lib/cmake/Colvane/ColvaneGenerate.cmake",
        "lib/cmake/Colvane/ColvaneTargets.cmake",
        "share/man/man1/colvane-gen.1.gz",
        "share/doc/colvane-gen/README.md",
        "share/doc/colvane-gen/copyright",
        "share/colvane-gen/msbuild/Colvane.props",
        "share/colvane-gen/msbuild/Colvane.targets",
        "share/colvane-gen/msbuild/Colvane.xml",
    };
    // An ordinary `if`, so the macro must be defined as a value, 0 or 1, in builds without the
    // window too.
    if (COLVANE_WITH_WINDOW) {
        for (const char* file : {"bin/colvane", "share/man/man1/colvane.1.gz", "share/doc/colvane/copyright",
                                 "share/applications/colvane.desktop",
                                 "share/icons/hicolor/48x48/apps/colvane.png",
                                 "share/icons/hicolor/scalable/apps/colvane.svg"})
            expected.push_back(file);
    }
    for (const std::string& file : expected) EXPECT_TRUE(files.count(file)) << file;
    const auto manual = RunTool({"gzip", "-dc", root + "/share/man/man1/colvane-gen.1.gz"});
    // The version is spelled out here, in the find_package test and in the package names below; a
    // version change has to reach each of them.
    EXPECT_NE(manual.out.find("\"Colvane 1.2.0.0\""), std::string::npos) << manual.err;
    EXPECT_NE(manual.out.find(".SH SEE ALSO\n.BR colvane (1),"), std::string::npos);
    const std::string copyright = ReadFileBytes(root + "/share/doc/colvane-gen/copyright");
    // rfind with position 0 can match only at the very start, so it gives 0 or npos: the format
    // line must come first in the file.
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nLicense: Expat\n Permission is hereby granted"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("\n .\n"), std::string::npos) << "paragraphs of the licence text";
    EXPECT_TRUE(files.count("share/doc/Colvane/README.md") == 0) << "documentation folders are named after the packages";

    BuildExampleAgainst(root, folder);
}

TEST(Install, ANewerMajorVersionIsNotFound) {
    TempFolder folder;
    const std::string root = folder / "root";
    ASSERT_EQ(RunTool({"cmake", "--install", COLVANE_BINARY_DIR, "--prefix", root, "--component", "cli"}).status, 0);
    const std::string project = folder / "project";
    fs::create_directory(project);
    // `NONE` enables no language, so no compiler is needed and a failure cannot come from looking
    // for one. REQUIRED turns a package not found into a failed configure.
    testing::WriteFileBytes(project + "/CMakeLists.txt",
                            "cmake_minimum_required(VERSION 3.20)\nproject(P NONE)\nfind_package(Colvane 2 REQUIRED)\n");
    const auto configured = RunTool({"cmake", "-S", project, "-B", folder / "build", "-DCMAKE_PREFIX_PATH=" + root});
    EXPECT_NE(configured.status, 0);
    // The status alone would also be nonzero if no Colvane were found at all. The installed
    // version in the message shows that CMake saw the package and turned it down for its version.
    EXPECT_NE(configured.err.find("1.2.0.0"), std::string::npos) << configured.err;
}

TEST(DesktopEntry, PassesDesktopFileValidateAndOpensAFileWithTheProjectsIcon) {
    const std::string entry = std::string(COLVANE_SOURCE_DIR) + "/dist/colvane.desktop";
    const auto validated = RunTool({"desktop-file-validate", entry});
    EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
    // The validator can print warnings and still exit with 0, so silence is asked for as well.
    EXPECT_EQ(validated.out + validated.err, "");
    const std::string text = ReadFileBytes(entry);
    // The line breaks on both sides make each a whole-line match: "Exec=colvane %f --x" would
    // fail.
    for (const char* line : {"\nExec=colvane %f\n", "\nIcon=colvane\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // A MimeType would let the desktop make the window the default for every CSV file.
    EXPECT_EQ(text.find("MimeType"), std::string::npos);
}

TEST(DebianPackages, TheWindowDeclaresQtAndTheFontAndTheCommandLineAloneBuildsTheExample) {
    TempFolder folder;
    const auto packed = RunTool({"cpack", "--config", std::string(COLVANE_BINARY_DIR) + "/CPackConfig.cmake", "-G", "DEB",
                             "-B", folder / "packages"});
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
    std::string cli, window;  // NAME_VERSION_ARCHITECTURE.deb
    for (const std::string& file : FilesUnder(folder / "packages")) {
        if (file.starts_with("colvane-gen_1.2.0.0_")) cli = folder / "packages/" + file;
        if (file.starts_with("colvane_1.2.0.0_")) window = folder / "packages/" + file;
    }
    ASSERT_NE(cli, "") << packed.out;
    // Checks both directions: a window package must exist in a build with the window and must not
    // in one without.
    ASSERT_EQ(window.empty(), !COLVANE_WITH_WINDOW) << packed.out;
    for (const std::string& package : {cli, window}) {
        if (package.empty()) continue;
        const auto maintainer = RunTool({"dpkg-deb", "--field", package, "Maintainer"});
        EXPECT_EQ(maintainer.out, "Colvane developers <maintainers@colvane.org>\n") << package;
        const auto contents = RunTool({"dpkg-deb", "--contents", package});
        EXPECT_NE(contents.out.find("/copyright\n"), std::string::npos) << contents.out;
        EXPECT_NE(contents.out.find(".1.gz\n"), std::string::npos) << contents.out;
        EXPECT_EQ(contents.out.find("/doc/Colvane/"), std::string::npos) << contents.out;
    }

    // Debian's own checks, the informational ones too: a changelog, hardened and fully stripped
    // programs, a description that says what the package is.
    for (const std::string& package : {cli, window}) {
        if (package.empty()) continue;
        // A limit of 0 shows every occurrence of a tag, so a failure prints the complete list.
        std::vector<std::string> lintian = {"lintian", "-I", "--tag-display-limit", "0", package};
        // A sanitizer build leaves the calls unfortified, so that the sanitizers see them.
        if (COLVANE_SANITIZED) lintian.insert(lintian.end(), {"--suppress-tags", "hardening-no-fortify-functions"});
        const auto linted = RunTool(lintian);
        EXPECT_EQ(linted.status, 0) << package << "\n" << linted.out << linted.err;
        // Lintian's exit status does not reflect informational tags by default, so the output has
        // to be empty too.
        EXPECT_EQ(linted.out, "") << package;
        const auto changelog = RunTool({"dpkg-deb", "--contents", package});
        EXPECT_NE(changelog.out.find("/changelog.gz\n"), std::string::npos) << changelog.out;
    }

    const auto cliDepends = RunTool({"dpkg-deb", "--field", cli, "Depends"});
    ASSERT_EQ(cliDepends.status, 0) << cliDepends.err;
    EXPECT_NE(cliDepends.out.find("libstdc++6"), std::string::npos) << cliDepends.out;
    // Searches the entire field, so any dependency with "qt" in its name fails: the command line
    // must install without Qt.
    EXPECT_EQ(cliDepends.out.find("qt"), std::string::npos) << cliDepends.out;
    if (COLVANE_WITH_WINDOW) {
        const auto windowDepends = RunTool({"dpkg-deb", "--field", window, "Depends"});
        ASSERT_EQ(windowDepends.status, 0) << windowDepends.err;
        EXPECT_NE(windowDepends.out.find("libqt6widgets6"), std::string::npos) << windowDepends.out;
        EXPECT_NE(windowDepends.out.find("fonts-nanum"), std::string::npos) << windowDepends.out;
        const auto contents = RunTool({"dpkg-deb", "--contents", window});
        EXPECT_NE(contents.out.find("./usr/share/applications/colvane.desktop"), std::string::npos) << contents.out;
    }

    const std::string root = folder / "root";
    // Unpacks the files without installing them: no root rights, no dependency check, no package
    // scripts. Only the command-line package is unpacked, so the example below cannot lean on the
    // window's.
    const auto extracted = RunTool({"dpkg", "-x", cli, root});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    // Packed programs carry no symbol table (CPack strips them), whatever the build's type.
    const auto sections = RunTool({"readelf", "-S", "-W", root + "/usr/bin/colvane-gen"});
    // Must stop here on failure: the two checks that follow look for absent text and would pass on
    // empty output.
    ASSERT_EQ(sections.status, 0) << sections.err;
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos);
    EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos);
    // The package is laid out for /usr but sits under a temporary folder, so a fixed
    // /usr/bin/colvane-gen in its CMake files would fail the example's check on the program's
    // path.
    BuildExampleAgainst(root + "/usr", folder);
}

}  // namespace
}  // namespace colvane
