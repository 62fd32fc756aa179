// The generated class, compiled with mingw-w64 against the stand-ins in tests/winclass/ and run
// under Wine: each template set in each flavour, for a definition of every type name in every
// shape. The driver states what each member must read back; for the classic set that includes
// the known losses, so a change of the classic output that alters behaviour shows here. The
// mended class is built a second time with UNICODE and _UNICODE (the CP949 source read as MSVC
// reads it on a Korean system): in the Korean code page, and in code page 1252, which has no
// Korean, with the INI file written as UTF-16 (--ini-encoding utf-16) for the wide functions.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "cli_process.h"
#include "winclass/probe_rows.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunGen;
using testing::RunProgram;
using testing::WriteFileBytes;

struct ProofCase {
    const char* templates;
    probe::Flavour flavour;
    bool unicode = false;
    unsigned codePage = 949;  // 1252: the INI file in UTF-16, and the run under an English locale
};


const char* FlavourName(probe::Flavour f) {
    switch (f) {
        case probe::Flavour::TIniFile: return "tinifile";
        case probe::Flavour::VclProfile: return "vcl_profile";
        case probe::Flavour::Mfc: return "mfc";
    }
    return "";
}

std::string CaseName(const ProofCase& c) {
    return std::string(c.templates) + "_" + FlavourName(c.flavour) + (c.unicode ? "_unicode" : "") +
           (c.codePage != 949 ? "_cp" + std::to_string(c.codePage) : "");
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// The rows that compile with this set and flavour, as a definition file.
std::string ProbeDefinition(const ProofCase& c) {
    const bool mended = std::string_view(c.templates) == "mended";
    std::string csv = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n";
    int no = 0;
#define PROBE_LINE(type, prefix, key, dim1, dim2, def, next)                                           \
    if (probe::RowCompiles(mended, c.flavour, type, dim1, dim2, def)) {                                \
        ++no;                                                                                          \
        csv += std::to_string(no) + "," + std::string(probe::SectionOf(dim1, dim2)) + "," #key "," + \
               type + "," #dim1 "," #dim2 "," + def + "," +                                            \
               (no == 1 ? PROBE_HANGUL_EXPLAIN : type) + ",\r\n";                                       \
    }
    PROBE_ROWS(PROBE_LINE)
#undef PROBE_LINE
    return csv;
}

// One Wine prefix and one Korean locale for every case, made once under a lock, with the
// wineserver kept alive between the cases' processes.
std::map<std::string, std::string> WineEnvironment(const fs::path& work, const std::string& wineserver) {
    std::map<std::string, std::string> env = {
        {"WINEPREFIX", (work / "prefix").string()},
        {"WINEDEBUG", "-all"},
        {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},  // no menu folders in the home folder
        {"LANG", "ko_KR.UTF-8"},
        {"LC_ALL", ""},
        {"DISPLAY", ""},
    };
    const int lock = open((work / "prefix.lock").c_str(), O_CREAT | O_RDWR, 0644);
    flock(lock, LOCK_EX);
    // The ANSI code page follows the locale, and CP949 needs the locale on the Linux side.
    const auto locales = RunProgram(FindOnPath("locale"), {"-a"});
    if (locales.out.find("ko_KR.utf8") == std::string::npos) {
        const fs::path localeDir = work / "locale";
        fs::create_directories(localeDir);
        if (!fs::exists(localeDir / "ko_KR.UTF-8"))
            RunProgram(FindOnPath("localedef"), {"-i", "ko_KR", "-f", "UTF-8", (localeDir / "ko_KR.UTF-8").string()});
        env["LOCPATH"] = localeDir.string();
    }
    RunProgram(wineserver, {"-p10"}, {}, env);
    if (!fs::exists(work / "prefix" / "system.reg")) RunProgram(FindOnPath("wineboot"), {"-i"}, {}, env);
    flock(lock, LOCK_UN);
    close(lock);
    return env;
}

class WinClassProof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(WinClassProof, GeneratedClassReadsDefaultsAndSavedValues) {
    const ProofCase& c = GetParam();
    const std::string compiler = FindOnPath("x86_64-w64-mingw32-g++");
    const std::string wine = FindOnPath("wine");
    const std::string wineserver = FindOnPath("wineserver");
    if (compiler.empty() || wine.empty() || wineserver.empty())
        GTEST_SKIP() << "x86_64-w64-mingw32-g++, wine or wineserver is not on the PATH "
                        "(cmake/install-packages.sh installs g++-mingw-w64-x86-64 and wine)";

    const fs::path work = COLVANE_WINCLASS_WORK_DIR;
    const fs::path dir = work / CaseName(c);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto env = WineEnvironment(work, wineserver);
    if (env.count("LOCPATH") && !fs::exists(fs::path(env.at("LOCPATH")) / "ko_KR.UTF-8"))
        GTEST_SKIP() << "the ko_KR.UTF-8 locale is missing and localedef could not make it (package locales)";

    WriteFileBytes((dir / "Probe.csv").string(), ProbeDefinition(c));
    std::vector<std::string> args = {"--tool",
                                     c.flavour == probe::Flavour::Mfc ? "mfc" : "vcl", "--ini-function",
                                     c.flavour == probe::Flavour::TIniFile ? "vcl" : "standard", "Probe.csv", "Probe"};
    if (std::string_view(c.templates) != "classic") args.insert(args.begin(), {"--templates", c.templates});
    if (c.codePage != 949) args.insert(args.begin(), {"--ini-encoding", "utf-16"});
    const auto generated = RunGen(args, dir.string(), {{"SOURCE_DATE_EPOCH", "1237112430"}});
    ASSERT_EQ(generated.status, 0) << generated.err;

    const std::string winclass = std::string(COLVANE_TEST_DATA_DIR) + "/winclass";
    const bool mended = std::string_view(c.templates) == "mended";
    std::vector<std::string> flags = {"-std=gnu++17", "-static", "-O0", "-Wno-unknown-pragmas", "-I" + winclass, "-I.",
                                      "-DPROBE_FLAVOUR=" + std::to_string(static_cast<int>(c.flavour)),
                                      std::string("-DPROBE_MENDED=") + (mended ? "1" : "0"),
                                      "-DPROBE_CODE_PAGE=" + std::to_string(c.codePage)};
    // The mended literals hold "??/" as "?\?/": a compiler that reads trigraphs reads the cell.
    if (mended) flags.push_back("-trigraphs");
    if (c.unicode) flags.insert(flags.end(), {"-DUNICODE", "-D_UNICODE", "-finput-charset=CP949", "-fexec-charset=CP949"});
    flags.insert(flags.end(), {winclass + "/probe_main.cpp", "Probe.cpp", "-o", "probe.exe"});
    const auto compiled = RunProgram(compiler, flags, dir.string());
    ASSERT_EQ(compiled.status, 0) << compiled.err;

    const std::string iniGenBytes = ReadFileBytes((dir / "Probe.ini").string());
    auto runEnv = env;
    if (c.codePage == 1252) {
        // SaveIni writes into a UTF-16 file, which keeps its encoding: a new file would be ANSI.
        ASSERT_EQ(iniGenBytes.substr(0, 2), "\xFF\xFE");
        fs::copy_file(dir / "Probe.ini", dir / "Saved.ini");
        runEnv["LANG"] = "C.UTF-8";
    }
    const auto run = RunProgram(wine, {"probe.exe", "Missing.ini", "Probe.ini", "Saved.ini"}, dir.string(), runEnv);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(" values checked, 0 failed"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir / "Missing.ini")) << "ReadIni created the INI file";
    EXPECT_TRUE(testing::BytesEqual(iniGenBytes, ReadFileBytes((dir / "Probe.ini").string())))
        << "ReadIni changed the file Ini Gen wrote";
}

const ProofCase kCases[] = {
    {"classic", probe::Flavour::TIniFile},      {"classic", probe::Flavour::VclProfile},
    {"classic", probe::Flavour::Mfc},           {"mended", probe::Flavour::TIniFile},
    {"mended", probe::Flavour::VclProfile},     {"mended", probe::Flavour::Mfc},
    {"mended", probe::Flavour::TIniFile, true}, {"mended", probe::Flavour::VclProfile, true},
    {"mended", probe::Flavour::Mfc, true},      {"mended", probe::Flavour::TIniFile, true, 1252},
    {"mended", probe::Flavour::VclProfile, true, 1252}, {"mended", probe::Flavour::Mfc, true, 1252},
};

INSTANTIATE_TEST_SUITE_P(SetsAndFlavours, WinClassProof, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProofCase>& param) {
                             return CaseName(param.param);
                         });

}  // namespace
}  // namespace colvane
