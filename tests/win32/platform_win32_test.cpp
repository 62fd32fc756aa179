// The Win32 side of platform/ under the system's own calls: replaced files, names in code page
// 949, and the command line's outputs, which must be the Linux build's bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "cli_process.h"
#include "codegen/OutputWriter.h"
#include "inifile/IniDocument.h"
#include "platform/ReplacingFile.h"
#include "platform/WholeFile.h"
#include "platform/win32/SystemText.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class ReplacingFileWin32 : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder / name; }
    std::size_t EntryCount() const { return folder.Entries().size(); }
    testing::TempFolder folder;
};

TEST_F(ReplacingFileWin32, AReadOnlyTargetIsRefusedWithTheSystemsMessage) {
    WriteFileBytes(Path("a.ini"), "old");
    ASSERT_TRUE(SetFileAttributesA(Path("a.ini").c_str(), FILE_ATTRIBUTE_READONLY));
    ReplacingFile f;
    const Result<void> opened = f.Open(Path("a.ini"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.failure().cause, win32::ErrorText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadFileBytes(Path("a.ini")), "old");
    EXPECT_EQ(EntryCount(), 1u);
    SetFileAttributesA(Path("a.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ReplacingFileWin32, TargetsThatCannotBeReplacedNameTheSystemsCause) {
    std::filesystem::create_directory(Path("folder.h"));
    // A missing folder is named as such: the system says only that the path was not found.
    const std::pair<std::string, std::string> cases[] = {
        {"missing/a.h", "the folder " + Path("missing/") + " does not exist"},
        {"folder.h", win32::ErrorText(ERROR_DIRECTORY)},
    };
    for (const auto& [name, cause] : cases) {
        ReplacingFile f;
        const Result<void> opened = f.Open(Path(name));
        ASSERT_FALSE(opened) << name;
        EXPECT_EQ(opened.failure().cause, cause) << name;
    }
    EXPECT_EQ(EntryCount(), 1u);
}

// Opening a device name reaches the device, which may never answer: refused by the name alone.
TEST_F(ReplacingFileWin32, DeviceNamesAreRefusedBeforeAnyRead) {
    for (const char* name : {"com1.ini", "aux", "NUL.ini", "con", "Lpt9.txt", "prn .ini"}) {
        SCOPED_TRACE(name);
        ReplacingFile f;
        const Result<void> opened = f.Open(Path(name));
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.failure().cause, "not a regular file");
        IniDocument document;
        const Result<void> loaded = document.Load(Path(name));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.failure().cause, "not a regular file");
    }
    EXPECT_EQ(EntryCount(), 0u);
    ReplacingFile ordinary;
    EXPECT_TRUE(testing::Done(ordinary.Open(Path("com10.ini"))));
}

TEST_F(ReplacingFileWin32, AWriteErrorKeepsTheOldTargetAndNoTemporaryFile) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing target" : "new target");
        if (existing) WriteFileBytes(Path("a.cpp"), "old");
        const int code = testing::ExitCodeUnderFileSizeLimit(1000, [&] {
            ReplacingFile f;
            if (!f.Open(Path("a.cpp"))) return 10;
            OutputWriter w(f);
            const Stencil line("line $n$\n", {{"n", 0}});
            for (int i = 0; i < 1000; ++i) {
                const std::string number = std::to_string(i);
                const std::array<std::string_view, 1> values{number};
                w.Write(line, values);
            }
            static_cast<void>(w.Flush());  // a failure stays with the file, for the commit to give
            const Result<void> committed = f.Commit();
            return committed ? 11 : (committed.failure().cause == std::strerror(EFBIG) ? 0 : 12);
        });
        EXPECT_EQ(code, 0) << "10 open, 11 committed, 12 another cause";
        EXPECT_EQ(KindOfPath(Path("a.cpp")), existing ? PathKind::File : PathKind::Missing);
        if (existing) {
            EXPECT_EQ(ReadFileBytes(Path("a.cpp")), "old");
        }
        EXPECT_EQ(EntryCount(), existing ? 1u : 0u);
        DeleteFileA(Path("a.cpp").c_str());
    }
}

TEST_F(ReplacingFileWin32, ANewAndAnExistingTargetAreReplacedWhole) {
    for (const char* bytes : {"first\r\n", "second, longer\r\n"}) {
        ReplacingFile f;
        ASSERT_TRUE(testing::Done(f.Open(Path("a.h"))));
        ASSERT_TRUE(testing::Done(f.Write(bytes)));
        ASSERT_TRUE(testing::Done(f.Commit()));
        EXPECT_EQ(ReadFileBytes(Path("a.h")), bytes);
        EXPECT_EQ(EntryCount(), 1u);
    }
}

// Names are UTF-8 in the program and UTF-16 at the system; Wine needs a UTF-8 Linux locale
// (ko_KR.UTF-8 in these runs) to map them to the Linux side.
TEST_F(ReplacingFileWin32, KoreanNamesReachTheDiskAndTheClassName) {
    const std::string name = "\xEC\x84\xA4\xEC\xA0\x95";  // 설정 in UTF-8
    ReplacingFile f;
    ASSERT_TRUE(testing::Done(f.Open(Path(name + ".ini"))));
    ASSERT_TRUE(testing::Done(f.Write("[S]\r\n")));
    ASSERT_TRUE(testing::Done(f.Commit()));
    EXPECT_EQ(KindOfPath(Path(name + ".ini")), PathKind::File);
    const Result<std::string> read = ReadWholeFile(Path(name + ".ini"));
    ASSERT_TRUE(testing::Done(read));
    EXPECT_EQ(*read, "[S]\r\n");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"\xEC\x84\xA4\xEC\xA0\x95.ini"})) << "the name as UTF-8";

    WriteFileBytes(Path(name + ".csv"), ReadFileBytes(testing::TestDataPath("golden/class_mfc/definition.csv")));
    const auto result = testing::RunGen({"--cpp", name + ".csv", "out"}, folder.path(), {{"SOURCE_DATE_EPOCH", "1237112430"}});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(ReadFileBytes(Path("out.h")).find(" Class Name    : T\xBC\xB3\xC1\xA4\r\n"), std::string::npos);
}

// The golden definitions have CR LF lines; colvane-gen.exe must give the Linux build's bytes.
// Standard error redirected to a file takes the system code page (949 here), every line alike:
// the Korean log lines and the messages.
// Redirected, standard error holds UTF-8 as standard output does, whatever the system code page.
TEST(CliWin32, RedirectedStandardErrorIsUtf8AsOnLinux) {
    ASSERT_EQ(GetACP(), 949u);
    testing::TempFolder folder;
    WriteFileBytes(folder / "Config.csv", "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n1,S,K,int,1,0,3,x,\r\n");
    const auto result = testing::RunGen({"--verbose", "--cpp", "Config.csv", "Config"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("cpp/h \xED\x8C\x8C\xEC\x9D\xBC \xEC\x9E\x91\xEC\x84\xB1 \xEC\x8B\x9C\xEC\x9E\x91"),
              std::string::npos)
        << testing::Visible(result.err);  // "cpp/h 파일 작성 시작"
}

TEST(CliWin32, ACrLfDefinitionGivesTheLinuxOutputsByteForByte) {
    struct OutputCase {
        const char* golden;
        std::vector<std::string> flags;
        std::vector<std::string> files;
    };
    const OutputCase cases[] = {
        {"class_tinifile", {"--cpp", "--tool", "vcl", "--ini-function", "vcl"}, {"Config.h", "Config.cpp"}},
        {"class_vcl_profile", {"--cpp", "--tool", "vcl", "--ini-function", "standard"}, {"Config.h", "Config.cpp"}},
        {"class_mfc", {"--cpp", "--tool", "mfc"}, {"Config.h", "Config.cpp"}},
        {"ini_worked_example", {"--ini"}, {"Config.ini"}},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.golden);
        testing::TempFolder folder;
        const std::string golden = std::string("golden/") + c.golden + "/";
        const std::string definition = ReadFileBytes(testing::TestDataPath(golden + "definition.csv"));
        ASSERT_NE(definition.find("\r\n"), std::string::npos) << "the case needs CR LF lines";
        WriteFileBytes(folder / "Config.csv", definition);
        std::vector<std::string> args = c.flags;
        args.insert(args.end(), {"Config.csv", "Config"});
        const auto result = testing::RunGen(args, folder.path(), {{"SOURCE_DATE_EPOCH", "1237112430"}});
        ASSERT_EQ(result.status, 0) << result.err;
        for (const std::string& file : c.files) {
            EXPECT_TRUE(BytesEqual(ReadFileBytes(testing::TestDataPath(golden + file)), ReadFileBytes(folder / file)))
                << file;
        }
    }
}

}  // namespace
}  // namespace colvane
