// The MSBuild integration as a Visual Studio or C++Builder project meets it, built by Mono's
// xbuild, which reads the same project format (MSBuild itself is not on Debian):
// msbuild/Colvane.targets imported by tests/msbuild/App.proj, whose compile targets are
// stand-ins that print what they would compile, and the example project over stand-ins for
// Visual Studio's C++ targets. Native only: xbuild is a Linux program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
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
using testing::WriteFileBytes;

std::optional<std::string> FindXbuild() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
        const std::string path = std::string(folder) + "/xbuild";
        if (fs::exists(path)) return path;
    }
    return std::nullopt;
}

// A folder in `folder` that holds only the shell xbuild runs its commands with, for a PATH that
// finds no colvane-gen but a given one (xbuild starts mono by its full name).
std::string Shell(const TempFolder& folder) {
    const std::string tools = folder / "shell";
    if (!fs::exists(tools)) {
        fs::create_directory(tools);
        fs::create_symlink("/bin/sh", tools + "/sh");
    }
    return tools;
}

// "ClCompile: FILE | FOLDERS" lines of the stand-in compile targets, by file.
std::map<std::string, std::string> Compiled(const std::string& log, const std::string& target) {
    std::map<std::string, std::string> files;
    const std::string start = target + ": ";
    for (std::size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
        if (at != 0 && log[at - 1] != '\t' && log[at - 1] != '\n') continue;
        const std::size_t end = log.find('\n', at);
        const std::string line = log.substr(at + start.size(), end - at - start.size());
        const std::size_t bar = line.find(" | ");
        if (bar != std::string::npos) files[line.substr(0, bar)] = line.substr(bar + 3);
    }
    return files;
}

bool Ran(const ProcessResult& result, const std::string& definition) {
    return result.out.find("Colvane: " + definition + " -> ") != std::string::npos;
}

// Settings.csv, as the example has it: [Serial] Port at line 2 of its INI file.
constexpr std::string_view kSettingsIni = "[Serial]\r\nPort=3\r\nBaud_0=9600\r\nBaud_1=9600\r\nName=COM1\r\n"
                                          "[Grid]\r\nCell_0_0=0.5\r\nCell_0_1=0.5\r\nCell_1_0=0.5\r\nCell_1_1=0.5\r\n";

// A copy of tests/msbuild/App.proj in a folder named with a space, beside colvane/msbuild/.
class MsbuildTargets : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> found = FindXbuild();
        if (!found) GTEST_SKIP() << "xbuild (Debian's mono-xbuild) is not installed";
        xbuild = *found;
        fs::create_directories(folder / "colvane");
        fs::copy(std::string(COLVANE_SOURCE_DIR) + "/msbuild", folder / "colvane/msbuild", fs::copy_options::recursive);
        app = folder / "my app";
        fs::create_directory(app);
        for (const char* name : {"App.proj", "Layout.csv", "main.cpp"})
            fs::copy(std::string(COLVANE_TEST_DATA_DIR) + "/msbuild/" + name, app + "/" + name);
        fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/msbuild/Settings.csv", app + "/Settings.csv");
        WriteFileBytes(app + "/Settings.ini", kSettingsIni);
        // The program and the inputs older than anything a build writes, whatever the clock's resolution.
        program = folder / "colvane-gen";
        fs::copy_file(COLVANE_GEN_PATH, program);
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(3);
        for (const std::string& input : {program, In("Settings.csv"), In("Settings.ini"), In("Layout.csv"), In("App.proj")})
            fs::last_write_time(input, old);
    }

    // xbuild in the project's folder, with ColvaneGenPath when `withProgram`; the PATH it sees
    // holds `path` and the shell that runs its commands, nothing else.
    ProcessResult Build(std::vector<std::string> args = {}, bool withProgram = true, const std::string& path = {}) {
        std::vector<std::string> all = {"/nologo", "/v:n"};
        if (withProgram) all.push_back("/p:ColvaneGenPath=" + program);
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("App.proj");
        return RunProgram(xbuild, all, app, {{"PATH", path.empty() ? Shell(folder) : path + ":" + Shell(folder)}});
    }

    std::string In(const std::string& name) const { return app + "/" + name; }

    // Every output and stamp set back an hour (after the inputs), so that a rewrite shows.
    void AgeOutputs() {
        aged = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const std::string name : {"obj/Debug/colvane/Settings", "generated/Screen"})
            for (const char* extension : {".h", ".cpp", ".stamp"}) fs::last_write_time(In(name + extension), aged);
    }

    TempFolder folder;
    std::string app;
    std::string xbuild;
    std::string program;
    fs::file_time_type aged;
};

TEST_F(MsbuildTargets, GeneratesIntoOutputDirBeforeCompilingAndCompilesTheSource) {
    const ProcessResult built = Build();
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    // Settings: the default OutputDir, Tool mfc; Layout: OutputDir, ClassName and mended templates, not compiled.
    EXPECT_NE(ReadFileBytes(In("obj/Debug/colvane/Settings.h")).find("class CSettings\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(In("obj/Debug/colvane/Settings.cpp")));
    EXPECT_NE(ReadFileBytes(In("generated/Screen.h")).find("class TScreen\r\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(In("generated/Screen.cpp")).find("TCHAR cTempBuffer[2048];"), std::string::npos);
    EXPECT_FALSE(fs::exists(In("obj/Debug/colvane/Layout.h")));

    const std::map<std::string, std::string> compiled = Compiled(built.out, "ClCompile");
    ASSERT_EQ(compiled.size(), 2u) << built.out;
    ASSERT_EQ(compiled.count("main.cpp"), 1u) << built.out;
    ASSERT_EQ(compiled.count("obj/Debug/colvane/Settings.cpp"), 1u) << built.out;
    // Both folders ahead of the project's own.
    EXPECT_EQ(compiled.at("main.cpp"), "obj/Debug/colvane/;generated/;own");
    // The stand-in fails on a file not yet there; the generation ran before it, as its lines show.
    EXPECT_LT(built.out.find("Colvane: Layout.csv"), built.out.find("ClCompile: "));
}

TEST_F(MsbuildTargets, CppBuilderCompileTargetGetsTheSourceAndTheIncludePath) {
    const ProcessResult built = Build({"/p:CompileTarget=CppCompile"});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_TRUE(Compiled(built.out, "ClCompile").empty()) << built.out;
    const std::map<std::string, std::string> compiled = Compiled(built.out, "CppCompile");
    ASSERT_EQ(compiled.size(), 2u) << built.out;
    EXPECT_EQ(compiled.at("obj/Debug/colvane/Settings.cpp"), "obj/Debug/colvane/;generated/;sys");
}

// Unchanged inputs run nothing; a touched definition or INI file, or a changed metadata, runs
// that definition's generation again and no other.
TEST_F(MsbuildTargets, RunsAgainOnlyForWhatChanged) {
    ASSERT_EQ(Build().status, 0);
    AgeOutputs();

    const ProcessResult again = Build();
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(Ran(again, "Settings.csv")) << again.out;
    EXPECT_FALSE(Ran(again, "Layout.csv")) << again.out;
    EXPECT_EQ(fs::last_write_time(In("obj/Debug/colvane/Settings.stamp")), aged);
    EXPECT_EQ(fs::last_write_time(In("generated/Screen.stamp")), aged);

    // The same bytes, a newer time: colvane-gen runs, the outputs keep their times (nothing recompiles).
    fs::last_write_time(In("Settings.csv"), fs::file_time_type::clock::now());
    const ProcessResult touched = Build();
    ASSERT_EQ(touched.status, 0) << touched.out;
    EXPECT_TRUE(Ran(touched, "Settings.csv")) << touched.out;
    EXPECT_FALSE(Ran(touched, "Layout.csv")) << touched.out;
    EXPECT_EQ(fs::last_write_time(In("obj/Debug/colvane/Settings.h")), aged);
    EXPECT_EQ(fs::last_write_time(In("obj/Debug/colvane/Settings.cpp")), aged);
    EXPECT_NE(fs::last_write_time(In("obj/Debug/colvane/Settings.stamp")), aged);
    AgeOutputs();

    fs::last_write_time(In("Settings.ini"), fs::file_time_type::clock::now());
    const ProcessResult validated = Build();
    EXPECT_TRUE(Ran(validated, "Settings.csv")) << validated.out;
    EXPECT_FALSE(Ran(validated, "Layout.csv")) << validated.out;
    AgeOutputs();

    // Another Tool in the project file: another class, though no input is newer.
    std::string project = ReadFileBytes(In("App.proj"));
    project.replace(project.find("<Tool>mfc</Tool>"), 16, "<Tool>vcl</Tool>");
    WriteFileBytes(In("App.proj"), project);
    const ProcessResult retooled = Build();
    ASSERT_EQ(retooled.status, 0) << retooled.out;
    EXPECT_TRUE(Ran(retooled, "Settings.csv")) << retooled.out;
    EXPECT_FALSE(Ran(retooled, "Layout.csv")) << retooled.out;
    EXPECT_NE(ReadFileBytes(In("obj/Debug/colvane/Settings.h")).find("class TSettings\r\n"), std::string::npos);

    // A generated file gone: generated again.
    fs::remove(In("generated/Screen.cpp"));
    const ProcessResult restored = Build();
    EXPECT_TRUE(Ran(restored, "Layout.csv")) << restored.out;
    EXPECT_TRUE(fs::exists(In("generated/Screen.cpp")));
}

TEST_F(MsbuildTargets, BrokenValueInTheValidatedIniFailsTheBuildNamingFileAndLine) {
    ASSERT_EQ(Build().status, 0);
    std::string ini(kSettingsIni);
    ini.replace(ini.find("Port=3"), 6, "Port=fast");
    WriteFileBytes(In("Settings.ini"), ini);
    const ProcessResult failed = Build();
    EXPECT_NE(failed.status, 0) << failed.out;
    EXPECT_NE(failed.out.find(In("Settings.ini") + "(2): error CV0101: integer entry 'Port'"), std::string::npos)
        << failed.out;
    EXPECT_TRUE(Compiled(failed.out, "ClCompile").empty()) << failed.out;
    // A failed run writes no stamp: the next build checks again, and passes once the value is mended.
    EXPECT_NE(Build().status, 0);
    WriteFileBytes(In("Settings.ini"), kSettingsIni);
    const ProcessResult mended = Build();
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_TRUE(Ran(mended, "Settings.csv")) << mended.out;
}

TEST_F(MsbuildTargets, FindingsShowInTheCanonicalFormAndStrictFailsTheBuild) {
    const std::string definition = ReadFileBytes(In("Layout.csv")) + "3,Screen,Depth,integer,1,0,8,Depth,\r\n";
    WriteFileBytes(In("Layout.csv"), definition);
    const std::string finding = In("Layout.csv") + "(4): warning CV0001: Type \"integer\"";
    const ProcessResult warned = Build();
    EXPECT_EQ(warned.status, 0) << warned.out;
    EXPECT_NE(warned.out.find(finding), std::string::npos) << warned.out;

    std::string project = ReadFileBytes(In("App.proj"));
    project.replace(project.find("<ClassName>"), 11, "<Strict>true</Strict><ClassName>");
    WriteFileBytes(In("App.proj"), project);
    const ProcessResult strict = Build();
    EXPECT_NE(strict.status, 0) << strict.out;
    EXPECT_NE(strict.out.find(In("Layout.csv") + "(4): error CV0001: Type \"integer\""), std::string::npos) << strict.out;
}

TEST_F(MsbuildTargets, CleanRemovesTheOutputsAndTheStamps) {
    ASSERT_EQ(Build().status, 0);
    const ProcessResult cleaned = Build({"/t:Clean"});
    ASSERT_EQ(cleaned.status, 0) << cleaned.out;
    for (const std::string name : {"obj/Debug/colvane/Settings", "generated/Screen"})
        for (const char* extension : {".h", ".cpp", ".stamp"}) EXPECT_FALSE(fs::exists(In(name + extension))) << name;
    EXPECT_TRUE(fs::exists(In("Settings.csv")));
    EXPECT_TRUE(fs::exists(In("Settings.ini")));
}

// ColvaneGenPath when given, else bin/ beside msbuild/ (the installer's and the zip's layout),
// else the PATH; with none of them, an error that says where it looked.
TEST_F(MsbuildTargets, FindsTheProgramByPropertyThenBesideTheTargetsThenOnThePath) {
    const std::string onPath = folder / "path";
    fs::create_directory(onPath);
    fs::create_symlink(COLVANE_GEN_PATH, onPath + "/colvane-gen");
    const auto ranWith = [](const ProcessResult& result, const std::string& used) {
        return result.out.find("\"" + used + "\" --diagnostics-format msvc --cpp") != std::string::npos;
    };

    const ProcessResult fromPath = Build({}, false, onPath);
    ASSERT_EQ(fromPath.status, 0) << fromPath.out;
    EXPECT_TRUE(ranWith(fromPath, onPath + "/colvane-gen")) << fromPath.out;

    const std::string beside = folder / "colvane/bin";
    fs::create_directory(beside);
    fs::create_symlink(COLVANE_GEN_PATH, beside + "/colvane-gen");
    const ProcessResult fromBeside = Build({"/t:Clean;Build"}, false, onPath);
    ASSERT_EQ(fromBeside.status, 0) << fromBeside.out;
    EXPECT_TRUE(ranWith(fromBeside, beside + "/colvane-gen")) << fromBeside.out;

    const ProcessResult fromProperty = Build({"/t:Clean;Build"}, true, onPath);
    ASSERT_EQ(fromProperty.status, 0) << fromProperty.out;
    EXPECT_TRUE(ranWith(fromProperty, program)) << fromProperty.out;

    const ProcessResult wrongProperty = Build({"/p:ColvaneGenPath=" + folder / "none/colvane-gen"}, false, onPath);
    EXPECT_NE(wrongProperty.status, 0);
    EXPECT_NE(wrongProperty.out.find("ColvaneGenPath '" + folder / "none/colvane-gen" + "' names no file"), std::string::npos)
        << wrongProperty.out;

    fs::remove(beside + "/colvane-gen");
    const ProcessResult nowhere = Build({"/t:Clean;Build"}, false);
    EXPECT_NE(nowhere.status, 0);
    EXPECT_NE(nowhere.out.find("colvane-gen is neither in " + beside + " nor on the PATH; set ColvaneGenPath"),
              std::string::npos)
        << nowhere.out;
}

// The targets as the Debian package and an install put them, in share/colvane-gen/msbuild/ with
// no bin/ beside them: the program comes from the PATH.
TEST(MsbuildInstalled, TheInstalledTargetsRunTheInstalledProgramFromThePath) {
    const std::optional<std::string> xbuild = FindXbuild();
    if (!xbuild) GTEST_SKIP() << "xbuild (Debian's mono-xbuild) is not installed";
    TempFolder folder;
    const std::string prefix = folder / "usr";
    const ProcessResult installed =
        RunProgram("/usr/bin/env", {"cmake", "--install", COLVANE_BINARY_DIR, "--prefix", prefix, "--component", "cli"});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const std::string app = folder / "app";
    fs::create_directory(app);
    for (const char* name : {"Layout.csv", "main.cpp"})
        fs::copy(std::string(COLVANE_TEST_DATA_DIR) + "/msbuild/" + name, app + "/" + name);
    fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/msbuild/Settings.csv", app + "/Settings.csv");
    WriteFileBytes(app + "/Settings.ini", kSettingsIni);
    std::string project = ReadFileBytes(std::string(COLVANE_TEST_DATA_DIR) + "/msbuild/App.proj");
    const std::string beside = "..\\colvane\\msbuild\\";
    for (std::size_t at; (at = project.find(beside)) != std::string::npos;)
        project.replace(at, beside.size(), prefix + "/share/colvane-gen/msbuild/");
    WriteFileBytes(app + "/App.proj", project);

    const ProcessResult built =
        RunProgram(*xbuild, {"/nologo", "/v:n", "App.proj"}, app, {{"PATH", prefix + "/bin:" + Shell(folder)}});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_NE(built.out.find("\"" + prefix + "/bin/colvane-gen\" --diagnostics-format msvc --cpp"), std::string::npos)
        << built.out;
    EXPECT_NE(ReadFileBytes(app + "/obj/Debug/colvane/Settings.h").find("class CSettings\r\n"), std::string::npos);
}

// examples/msbuild/SettingsDemo.vcxproj as it stands, over stand-ins for Visual Studio's C++
// targets: the class lands in the intermediate folder Visual Studio would give it.
TEST(MsbuildExample, TheVisualStudioProjectGeneratesItsClassBeforeCompiling) {
    const std::optional<std::string> xbuild = FindXbuild();
    if (!xbuild) GTEST_SKIP() << "xbuild (Debian's mono-xbuild) is not installed";
    TempFolder folder;
    const std::string project = folder / "SettingsDemo";
    fs::copy(std::string(COLVANE_SOURCE_DIR) + "/examples/msbuild", project, fs::copy_options::recursive);
    const std::vector<std::string> args = {
        "/nologo",
        "/v:n",
        "/p:Configuration=Debug",
        "/p:Platform=x64",
        "/p:VCTargetsPath=" + std::string(COLVANE_TEST_DATA_DIR) + "/msbuild/vc",
        "/p:ColvaneDir=" + std::string(COLVANE_SOURCE_DIR) + "/msbuild/",
        std::string("/p:ColvaneGenPath=") + COLVANE_GEN_PATH,
        "SettingsDemo.vcxproj"};
    const ProcessResult built = RunProgram(*xbuild, args, project, {{"PATH", Shell(folder)}});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_NE(ReadFileBytes(project + "/x64/Debug/colvane/Settings.h").find("class CSettings\r\n"), std::string::npos);
    EXPECT_NE(built.out.find(project + "/Settings.ini: 0 errors, 0 warnings"), std::string::npos) << built.out;
    const std::map<std::string, std::string> compiled = Compiled(built.out, "ClCompile");
    EXPECT_EQ(compiled.size(), 3u) << built.out;
    ASSERT_EQ(compiled.count("x64/Debug/colvane/Settings.cpp"), 1u) << built.out;
    EXPECT_EQ(compiled.at("main.cpp"), "x64/Debug/colvane/");

    const ProcessResult again = RunProgram(*xbuild, args, project, {{"PATH", Shell(folder)}});
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(Ran(again, "Settings.csv")) << again.out;

    // What the stand-in would compile, with the include folders it was given, compiles: the
    // program and the generated class fit (MFC's CString from the class proof's stand-in).
    const std::string compiler = "/usr/bin/x86_64-w64-mingw32-g++";
    if (!fs::exists(compiler)) GTEST_SKIP() << "x86_64-w64-mingw32-g++ is not installed";
    for (const auto& [source, folders] : compiled) {
        SCOPED_TRACE(source);
        std::vector<std::string> compile = {"-std=c++17", "-fsyntax-only",
                                            "-I" + std::string(COLVANE_TEST_DATA_DIR) + "/msbuild/afx", "-I."};
        for (std::size_t at = 0; at < folders.size();) {
            const std::size_t end = std::min(folders.find(';', at), folders.size());
            if (end > at) compile.push_back("-I" + folders.substr(at, end - at));
            at = end + 1;
        }
        compile.push_back(source);
        const ProcessResult compiledSource = RunProgram(compiler, compile, project);
        EXPECT_EQ(compiledSource.status, 0) << compiledSource.out << compiledSource.err;
    }
}

}  // namespace
}  // namespace colvane
