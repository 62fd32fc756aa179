// Files replaced whole: the comparison of --if-changed, the pair commit, and what a killed run
// leaves for a later one to clear.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoldenCompare.h"
#include "ResultAssert.h"
#include "TestSupport.h"
#include "platform/FileFaults.h"
#include "platform/PairJournal.h"
#include "platform/ReplacingFile.h"

namespace colvane {
namespace {

using testing::Done;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

#ifdef _WIN32
// The file's index stands in for the inode.
struct Stamp {
    unsigned long long index = 0;
    unsigned long long modified = 0;
};

Stamp StampOf(const std::string& path) {
    Stamp stamp;
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        stamp.index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        stamp.modified = (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                         info.ftLastWriteTime.dwLowDateTime;
    }
    CloseHandle(file);
    return stamp;
}

bool SameStamp(const Stamp& a, const Stamp& b) { return a.index == b.index && a.modified == b.modified; }

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

// A process id that no process holds: one of a process that has ended is soon reused.
unsigned long GoneProcessId() {
    for (unsigned long pid = 0xFFFFFFFCul;; pid -= 4) {
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        if (process == nullptr) return pid;
        CloseHandle(process);
    }
}
#else
struct Stamp {
    ino_t inode;
    timespec modified;
};

Stamp StampOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return {st.st_ino, st.st_mtim};
}

bool SameStamp(const Stamp& a, const Stamp& b) {
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

// The id of a child that has exited and been reaped.
unsigned long GoneProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    if (child < 0 || waitpid(child, nullptr, 0) != child) ADD_FAILURE() << "no child process";
    return static_cast<unsigned long>(child);
}
#endif

// Written in pieces that do not line up with the comparison's blocks.
Result<void> WriteInPieces(ReplacingFile& file, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 70001) {
        if (Result<void> written = file.Write(std::string_view(bytes).substr(at, 70001)); !written) return written;
    }
    return file.Commit();
}

TEST(ReplacingFileIfChanged, LeavesOnlyAFileThatHoldsExactlyTheBytes) {
    std::string large(300000, 'x');
    for (std::size_t i = 0; i < large.size(); i += 97) large[i] = static_cast<char>('a' + i % 26);
    std::string lastByte = large;
    lastByte.back() = 'y';
    struct Case {
        const char* what;
        std::optional<std::string> existing;
        std::string written;
        bool unchanged;
    };
    const Case cases[] = {
        {"same bytes", large, large, true},
        {"the last byte differs", large, lastByte, false},
        {"the existing file is longer", large + "z", large, false},
        {"the existing file is shorter", large.substr(0, 200000), large, false},
        {"no existing file", std::nullopt, large, false},
        {"both empty", std::string(), std::string(), true},
        {"an empty output over a file", std::string("old"), std::string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string target = folder / "out.h";
        if (c.existing) WriteFileBytes(target, *c.existing);
        const Stamp before = StampOf(target);
        ReplacingFile file;
        ASSERT_TRUE(Done(file.Open(target, WritePolicy::IfChanged)));
        ASSERT_TRUE(Done(WriteInPieces(file, c.written)));
        EXPECT_EQ(file.unchanged(), c.unchanged);
        EXPECT_EQ(ReadFileBytes(target), c.written);
        if (c.existing) {
            EXPECT_EQ(SameStamp(before, StampOf(target)), c.unchanged);
        }
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"out.h"});
    }
}

TEST(ReplacingFileIfChanged, AnUnchangedFileIsNotSynced) {
    TempFolder folder;
    WriteFileBytes(folder / "out.h", "same");
    ReplacingFile file;
    ASSERT_TRUE(Done(file.Open(folder / "out.h", WritePolicy::IfChanged)));
    ASSERT_TRUE(Done(file.Write("same")));
    SetFileFaultHook([](FileStep step, const std::string&, std::uint64_t) { return step == FileStep::Write ? 0 : EIO; });
    EXPECT_TRUE(Done(file.Commit()));
    SetFileFaultHook({});
    EXPECT_TRUE(file.unchanged());
}

// The seam tells a write where the file will stand after it, so that a test can play a disk
// that fills at a given size, on every system alike.
TEST(ReplacingFileFaults, AWritePastTheOffsetAFaultNamesFailsAndKeepsTheTarget) {
    TempFolder folder;
    const std::string target = folder / "out.h";
    WriteFileBytes(target, "old");
    std::vector<std::uint64_t> offsets;
    SetFileFaultHook([&](FileStep step, const std::string& path, std::uint64_t offset) {
        if (step != FileStep::Write || path != target) return 0;
        offsets.push_back(offset);
        return offset > 8 ? ENOSPC : 0;
    });
    ReplacingFile file;
    ASSERT_TRUE(Done(file.Open(target)));
    EXPECT_TRUE(Done(file.Write("12345")));
    EXPECT_TRUE(Done(file.Write("678")));
    EXPECT_FALSE(file.Write("9"));
    // The first failure stands: nothing more reaches the system, and each later call gives it.
    const Result<void> more = file.Write("more");
    ASSERT_FALSE(more);
    EXPECT_EQ(more.failure().cause, SystemErrorText(ENOSPC));
    SetFileFaultHook({});
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{5, 8, 9}));
    const Result<void> committed = file.Commit();
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.failure().cause, SystemErrorText(ENOSPC));
    EXPECT_EQ(committed.failure().kind, FailureKind::Write);
    EXPECT_EQ(committed.failure().file, target);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"out.h"});
}

TEST(ReplacingFilePair, BothNewTargetsOrNeither) {
    TempFolder folder;
    const std::string h = folder / "a.h";
    const std::string cpp = folder / "a.cpp";
    {
        // The second rename fails: the first target, new here, is taken away again.
        ReplacingFile first, second;
        ASSERT_TRUE(Done(first.Open(h)));
        ASSERT_TRUE(Done(second.Open(cpp)));
        ASSERT_TRUE(Done(first.Write("header")));
        ASSERT_TRUE(Done(second.Write("source")));
        SetFileFaultHook([&](FileStep step, const std::string& target, std::uint64_t) {
            return step == FileStep::Replace && target == cpp ? EIO : 0;
        });
        const Result<void> committed = CommitPair(first, second);
        SetFileFaultHook({});
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.failure().file, cpp);
        EXPECT_EQ(committed.failure().cause, SystemErrorText(EIO));
        EXPECT_FALSE(first.failed());
        EXPECT_TRUE(second.failed());
        EXPECT_TRUE(folder.Entries().empty());
    }
    ReplacingFile first, second;
    ASSERT_TRUE(Done(first.Open(h)));
    ASSERT_TRUE(Done(second.Open(cpp)));
    ASSERT_TRUE(Done(first.Write("header")));
    ASSERT_TRUE(Done(second.Write("source")));
    EXPECT_TRUE(Done(CommitPair(first, second)));
    EXPECT_EQ(ReadFileBytes(h), "header");
    EXPECT_EQ(ReadFileBytes(cpp), "source");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.h", "a.cpp"}));
}

// On Linux the file being written has no name at all; elsewhere its name holds our process id.
TEST(ReplacingFileTemporary, HasNoNameOrOneWithOurProcessWhileWritten) {
    TempFolder folder;
    ReplacingFile file;
    ASSERT_TRUE(Done(file.Open(folder / "a.ini")));
    ASSERT_TRUE(Done(file.Write("bytes")));
    for (const std::string& name : folder.Entries())
        EXPECT_EQ(name.rfind(".colvane-" + std::to_string(CurrentProcessId()) + "-", 0), 0u) << name;
    file.Abandon();
    EXPECT_TRUE(folder.Entries().empty());
}

// What a killed run left: only our own plain files, an hour old, whose process is gone.
TEST(ReplacingFileTemporary, ALaterRunRemovesOnlyStaleFilesOfOurs) {
    const std::string gone = std::to_string(GoneProcessId());
    const std::string alive = std::to_string(CurrentProcessId());
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {".colvane-" + gone + "-AbC123", true, true},
        {".colvane-" + gone + "-AbC124", false, false},   // may still be written
        {".colvane-" + alive + "-AbC125", true, false},   // its process runs
        {".colvane-AbC126", true, false},                 // not a name of ours
        {".colvane-" + gone + "-AbC12", true, false},
        {".colvane-" + gone + "-AbC1234", true, false},
        {"colvane-" + gone + "-AbC127", true, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteFileBytes(folder / c.name, "left");
        if (c.old) {
            std::filesystem::last_write_time(folder / c.name,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        }
    }
    ReplacingFile file;
    ASSERT_TRUE(file.Open(folder / "a.ini"));
    file.Abandon();
    const std::set<std::string> left = folder.Entries();
    for (const Case& c : cases) EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name;
}

// A run killed between the renames of a pair, as its note and names leave it: the header
// new, the new source still under its temporary name, the old header kept. The next replace
// in the folder puts the new source in, and drops the note and the kept file.
TEST(ReplacingFilePair, ANoteOfAGoneRunIsFinishedByTheNextReplaceInTheFolder) {
    TempFolder folder;
    const std::string dir = folder / "";
    const unsigned long gone = GoneProcessId();
    const std::string prefix = dir + ".colvane-" + std::to_string(gone) + "-";
    WriteFileBytes(dir + "a.h", "new header");
    WriteFileBytes(dir + "a.cpp", "old source");
    WriteFileBytes(prefix + "Kept01.kept", "old header");
    WriteFileBytes(prefix + "NewCpp", "new source");
    ASSERT_TRUE(WritePairJournal(PairJournalName(dir, gone),
                                 PairJournal{dir + "a.h", prefix + "NewHdr", prefix + "Kept01.kept", dir + "a.cpp",
                                             prefix + "NewCpp"}));
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "other.ini"));
    later.Abandon();
    EXPECT_EQ(ReadFileBytes(dir + "a.h"), "new header");
    EXPECT_EQ(ReadFileBytes(dir + "a.cpp"), "new source");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
}

}  // namespace
}  // namespace colvane
