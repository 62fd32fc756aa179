// Log stamps, failure messages, path parts, CP949 conversion and files replaced whole.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GoldenCompare.h"
#include "codegen_test_support.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "codegen/OutputWriter.h"
#include "platform/Cp949.h"
#include "platform/PathParts.h"
#include "platform/ReplacingFile.h"
#include "platform/Finding.h"
#include "codegen/Banner.h"
#include "platform/Failure.h"
#include "platform/Log.h"

namespace colvane {
namespace {

// Pins down the exact strings that logging, failure messages, path splitting and CP949 conversion
// give, then checks how a file is replaced. The replacing tests each work in a folder of their own
// and go through Open, Write and Commit; they compare the target's bytes and count the folder's
// entries, so that a stray temporary file shows. Refusals come back as a Result holding a Failure,
// whose cause is compared word for word.
TEST(Log, TimedLinesCarryTheStampAndUntimedLinesDoNot) {
    std::vector<std::pair<std::string, bool>> lines;
    LocalTime t{2026, 12, 21, 9, 5, 7, 42};
    // The clock captures t by reference, so assigning t below moves the time of the next stamp.
    // The sink gets the finished line, and the flag tells whether it carries a stamp.
    const Log log([&](std::string_view line, bool timed) { lines.emplace_back(line, timed); }, [&] { return t; });
    log.Timed(" Ini start");
    t = {2026, 12, 21, 23, 59, 58, 999};
    log.Timed("late");
    log.Untimed("Save File Check");
    // The message's own leading space is kept after the stamp's, hence two spaces in the first
    // line. Hours, minutes and seconds are padded to two digits, milliseconds to three: 42 gives
    // .042.
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, bool>>{
                         {"[09:05:07.042]  Ini start", true}, {"[23:59:58.999] late", true}, {"Save File Check", false}}));
    EXPECT_EQ(BannerTextsAt({2009, 3, 15, 0, 0, 0, 0}).date, "2009.03.15");
    Log().Timed("goes nowhere");  // a log without a sink takes lines and drops them
}

TEST(Failure, MessagesStartWithTheirPlaceAsCompilersWriteThem) {
    // The place shrinks from the right: without a column, then without a line, and with an empty
    // file name the message starts at "error:".
    EXPECT_EQ(FailureMessage({.file = "Config.csv", .line = 3, .column = 12, .cause = "bad"}),
              "Config.csv:3:12: error: bad");
    EXPECT_EQ(FailureMessage({.file = "Config.csv", .line = 3, .cause = "bad"}), "Config.csv:3: error: bad");
    EXPECT_EQ(FailureMessage({.file = "out/Config.h", .cause = "No space left on device"}),
              "out/Config.h: error: No space left on device");
    EXPECT_EQ(FailureMessage({.file = {}, .cause = "no file"}), "error: no file");
    EXPECT_EQ(FindingMessage("Config.csv", 7, Finding::Severity::Warning, "text"), "Config.csv:7: warning: text");
    EXPECT_EQ(FindingMessage("Config.csv", 0, Finding::Severity::Warning, "text"), "Config.csv: warning: text");
    EXPECT_EQ(FindingMessage("Config.csv", 7, Finding::Severity::Error, "text"), "Config.csv:7: error: text");
}

Result<std::string> Parsed(bool ok) {
    if (!ok) return Failure{.file = "a.csv", .line = 2, .cause = "bad", .kind = FailureKind::Open};
    return std::string(100, 'x');  // past the small-string buffer, so that a dangling view would show
}

TEST(Failure, AResultHoldsItsValueOrItsFailureAndAValueTakenFromATemporaryIsItsOwn) {
    const Result<std::string> done = Parsed(true);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->size(), 100u);
    const Result<std::string> failed = Parsed(false);
    ASSERT_FALSE(failed);
    EXPECT_EQ(FailureMessage(failed.failure()), "a.csv:2: error: bad");
    EXPECT_EQ(failed.failure().kind, FailureKind::Open);
    // Asking a failed result for its value throws instead of giving an empty string. The cast only
    // discards the expression's value.
    EXPECT_THROW(static_cast<void>(failed.value()), std::bad_variant_access);

    // A const reference bound to a returned value keeps it alive to the end of the test; a
    // reference into the temporary Result would dangle after this statement.
    const std::string& kept = *Parsed(true);  // a value of its own, not a view into the temporary
    EXPECT_EQ(kept, std::string(100, 'x'));

    // A default-made Result<void> is success; only a Failure turns it into a refusal.
    const Result<void> nothing;
    EXPECT_TRUE(nothing);
    const Result<void> refused = Failure{.file = {}, .cause = "no"};
    ASSERT_FALSE(refused);
    EXPECT_EQ(FailureMessage(refused.failure()), "error: no");
}

TEST(PathParts, DirectoryKeepsItsSeparatorAndTitleLosesFourBytes) {
    // The directory part ends with its separator, so that directory and name joined give the path
    // back; a path ending in a separator has an empty name.
    EXPECT_EQ(DirectoryPart("/work/Config.csv"), "/work/");
    EXPECT_EQ(FileNamePart("/work/Config.csv"), "Config.csv");
    EXPECT_EQ(DirectoryPart("Config.csv"), "");
    EXPECT_EQ(FileNamePart("/out/"), "");
    // Four bytes go whatever they are: "notes.txt" loses ".txt" just as "Config.csv" loses ".csv",
    // "abcde" keeps only "a", and a name of four bytes or fewer gives an empty title.
    const std::pair<const char*, const char*> titles[] = {
        {"Config.csv", "Config"}, {"CONFIG.CSV", "CONFIG"}, {"data.ini.csv", "data.ini"},
        {"notes.txt", "notes"},   {"abc", ""},              {"abcd", ""},
        {"abcde", "a"},
    };
    for (const auto& [name, title] : titles) EXPECT_EQ(FileTitle(name), title) << name;
}

TEST(Cp949, RoundTripsKoreanAndRefusesWhatItCannotHold) {
    const std::string utf8 = "\xED\x8F\xAC\xED\x8A\xB8";  // 포트
    const std::string cp949 = "\xC6\xF7\xC6\xAE";
    EXPECT_EQ(Utf8ToCp949(utf8), cp949);
    EXPECT_EQ(Cp949ToUtf8(cp949), utf8);
    // One character without a CP949 form refuses the whole text; nothing is substituted.
    EXPECT_EQ(Utf8ToCp949("\xF0\x9F\x98\x80"), std::nullopt);  // an emoji
    EXPECT_EQ(Cp949ToUtf8("A\xFF"), std::nullopt);
    // The lossy form puts U+FFFD, the bytes EF BF BD, in place of the bad byte and goes on. The
    // literals are split because B is a hex digit and would join the escape before it.
    EXPECT_EQ(Cp949ToUtf8Lossy("A\xFF" "B"), "A\xEF\xBF\xBD" "B");
}

class ReplacingFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder / name; }
    std::size_t EntryCount() const { return folder.Entries().size(); }
    testing::TempFolder folder;
};

TEST_F(ReplacingFileTest, TargetChangesOnlyOnCommit) {
    testing::WriteFileBytes(Path("a.h"), "old");
#ifndef _WIN32
    // A mode that a new file would not usually get, so that the check after the commit shows it
    // was taken over from the old file.
    chmod(Path("a.h").c_str(), 0640);
#endif
    {
        // Leaving this scope without a Commit must drop the new bytes and their temporary file.
        ReplacingFile f;
        ASSERT_TRUE(testing::Done(f.Open(Path("a.h"))));
        ASSERT_TRUE(testing::Done(f.Write("new bytes")));
        EXPECT_EQ(testing::ReadFileBytes(Path("a.h")), "old");
    }  // abandoned
    EXPECT_EQ(testing::ReadFileBytes(Path("a.h")), "old");
    EXPECT_EQ(EntryCount(), 1u);

    ReplacingFile f;
    ASSERT_TRUE(testing::Done(f.Open(Path("a.h"))));
    ASSERT_TRUE(testing::Done(f.Write("new bytes")));
    ASSERT_TRUE(testing::Done(f.Commit()));
    EXPECT_EQ(testing::ReadFileBytes(Path("a.h")), "new bytes");
#ifndef _WIN32
    struct stat st {};
    stat(Path("a.h").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    EXPECT_EQ(EntryCount(), 1u);
}

// The causes, permissions, links and limits of the POSIX side; tests/win32/ has the Win32 ones.
#ifndef _WIN32
// The system says only that no such file could be made; the cause names the folder.
TEST_F(ReplacingFileTest, AMissingFolderFailsNamingTheFolder) {
    ReplacingFile f;
    // Open itself must fail, before anything is written; the cause names the folder with its
    // trailing separator, while the failure's file stays the full target.
    const Result<void> opened = f.Open(Path("missing/a.h"));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.failure().cause, "the folder " + Path("missing/") + " does not exist");
    EXPECT_EQ(opened.failure().kind, FailureKind::Open);
    EXPECT_EQ(opened.failure().file, Path("missing/a.h"));
}

TEST_F(ReplacingFileTest, AFileItsUserMayNotWriteIsRefusedNotReplaced) {
    testing::WriteFileBytes(Path("a.ini"), "old");
    chmod(Path("a.ini").c_str(), 0444);
    // Renaming over a file needs write permission on the folder, not on the file. With the folder
    // open to everybody, only a check of the target itself can refuse.
    chmod(folder.path().c_str(), 0777);
    // Root may write anything; the check is for an ordinary user, so the child becomes one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. An
        // ordinary user skips both calls. The child leaves by _exit, so it never returns into the
        // test runner.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
        ReplacingFile f;
        const Result<void> opened = f.Open(Path("a.ini"));
        if (opened) _exit(21);
        _exit(opened.failure().cause == "Permission denied" ? 0 : 22);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "20 no ordinary user, 21 opened, 22 another cause";
    EXPECT_EQ(testing::ReadFileBytes(Path("a.ini")), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(ReplacingFileTest, ATargetThatIsNoPlainFileIsRefused) {
    ASSERT_EQ(mkfifo(Path("pipe.h").c_str(), 0644), 0);
    // The link text is relative to the link's own folder, so it leads to the pipe beside it. The
    // refusal goes by what the link leads to.
    ASSERT_EQ(symlink("pipe.h", Path("link.h").c_str()), 0);
    std::filesystem::create_directory(Path("folder.h"));
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.h", "not a regular file"}, {"link.h", "not a regular file"}, {"folder.h", "Is a directory"}};
    for (const auto& [name, cause] : cases) {
        ReplacingFile f;
        const Result<void> opened = f.Open(Path(name));
        ASSERT_FALSE(opened) << name;
        EXPECT_EQ(opened.failure().cause, cause) << name;
    }
    struct stat st {};
    ASSERT_EQ(stat(Path("pipe.h").c_str(), &st), 0);
    // The pipe must still be a pipe: a rename over it would have left a plain file under its name.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(EntryCount(), 3u);
}

TEST_F(ReplacingFileTest, ALinkStaysALinkAndItsFileIsReplaced) {
    testing::WriteFileBytes(Path("real.ini"), "old");
    ASSERT_EQ(symlink("real.ini", Path("link.ini").c_str()), 0);
    ReplacingFile f;
    ASSERT_TRUE(testing::Done(f.Open(Path("link.ini"))));
    ASSERT_TRUE(testing::Done(f.Write("new")));
    ASSERT_TRUE(testing::Done(f.Commit()));
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report on real.ini.
    ASSERT_EQ(lstat(Path("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testing::ReadFileBytes(Path("real.ini")), "new");
    EXPECT_EQ(EntryCount(), 2u);
}

#endif

TEST_F(ReplacingFileTest, ATargetNameAtTheFileSystemsLimitStillWorks) {
    // 251 bytes and ".ini" make 255, the usual limit for one name. A temporary name made by
    // lengthening the target's would not fit.
    const std::string name(251, 'a');
    ReplacingFile f;
    ASSERT_TRUE(testing::Done(f.Open(folder / (name + ".ini"))));
    ASSERT_TRUE(testing::Done(f.Write("x")));
    ASSERT_TRUE(testing::Done(f.Commit()));
    EXPECT_EQ(testing::ReadFileBytes(folder / (name + ".ini")), "x");
}

#ifndef _WIN32
TEST_F(ReplacingFileTest, AFullDiskFailsTheCommitAndKeepsTheOldTarget) {
    testing::WriteFileBytes(Path("a.cpp"), "old");
    const int code = testing::ExitCodeUnderFileSizeLimit(1000, [&] {
        ReplacingFile f;
        if (!f.Open(Path("a.cpp"))) return 10;
        OutputWriter w(f);
        const Stencil line("line $n$\n", {{"n", 0}});
        for (int i = 0; i < 1000; ++i) {
            // The string needs a name of its own because the view in values points into it until
            // Write returns.
            const std::string number = std::to_string(i);
            const std::array<std::string_view, 1> values{number};
            w.Write(line, values);
        }
        static_cast<void>(w.Flush());  // a failure stays with the file, for the commit to give
        const Result<void> committed = f.Commit();
        // "File too large" is the system's text for a write past the size limit. The lines come to
        // at least 70 + 720 + 8100 = 8890 bytes, far past it.
        return committed ? 11 : (committed.failure().cause == "File too large" ? 0 : 12);
    });
    EXPECT_EQ(code, 0) << "10 open, 11 committed, 12 another cause";
    EXPECT_EQ(testing::ReadFileBytes(Path("a.cpp")), "old");
    EXPECT_EQ(EntryCount(), 1u);
}
#endif

}  // namespace
}  // namespace colvane
