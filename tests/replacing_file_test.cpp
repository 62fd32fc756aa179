// Files replaced whole: the comparison of --if-changed, the pair commit, and what a killed run
// leaves for a later one to clear.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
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
#include "platform/ReplaceTarget.h"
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
    const std::string prefix = ".colvane-" + std::to_string(gone) + "-";
    WriteFileBytes(dir + "a.h", "new header");
    WriteFileBytes(dir + "a.cpp", "old source");
    WriteFileBytes(dir + prefix + "Kept01.kept", "old header");
    WriteFileBytes(dir + prefix + "NewCpp", "new source");
    ASSERT_TRUE(Done(WritePairJournal(PairJournalName(dir, gone),
                                      PairJournal{"a.h", prefix + "NewHdr", prefix + "Kept01.kept", "a.cpp", prefix + "NewCpp", {}})));
    ReplacingFile later;
    ASSERT_TRUE(later.Open(dir + "other.ini"));
    later.Abandon();
    EXPECT_EQ(ReadFileBytes(dir + "a.h"), "new header");
    EXPECT_EQ(ReadFileBytes(dir + "a.cpp"), "new source");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"a.cpp", "a.h"}));
}

// No note, no replace: where the note of a pair cannot be written (a full disk), or cannot
// name a file (a line end in its name), neither target changes and nothing is left.
TEST(ReplacingFilePair, WithoutItsNoteNeitherTargetIsReplaced) {
    struct Case {
        const char* name;
        std::string base;  // in the folder
        bool fullDisk;
    };
    const Case cases[] = {
        {"a full disk", "a", true},
#ifndef _WIN32
        {"a line end in the name", "a\nb", false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string h = folder / (c.base + ".h");
        const std::string cpp = folder / (c.base + ".cpp");
        WriteFileBytes(h, "old header");
        WriteFileBytes(cpp, "old source");
        ReplacingFile first, second;
        ASSERT_TRUE(Done(first.Open(h)));
        ASSERT_TRUE(Done(second.Open(cpp)));
        ASSERT_TRUE(Done(first.Write("new header")));
        ASSERT_TRUE(Done(second.Write("new source")));
        if (c.fullDisk) {
            SetFileFaultHook([](FileStep step, const std::string&, std::uint64_t) { return step == FileStep::Note ? ENOSPC : 0; });
        }
        const Result<void> committed = CommitPair(first, second);
        SetFileFaultHook({});
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.failure().file, h);
        EXPECT_NE(committed.failure().cause.find("note"), std::string::npos) << committed.failure().cause;
        EXPECT_EQ(ReadFileBytes(h), "old header");
        EXPECT_EQ(ReadFileBytes(cpp), "old source");
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{c.base + ".h", c.base + ".cpp"}));
    }
}

#ifndef _WIN32
// What another program appends to a file between the run's last check and its rename (played
// here at the step before the rename) goes into the new file as it was, after a line end; one
// that shortens the old file, or keeps it open for writing, makes the run fail and name the
// file that keeps those bytes.
TEST(ReplacingFileAppends, WhatCameAfterTheCheckIsAppendedOrKept) {
    struct Case {
        const char* name;
        std::string oldBytes, newBytes;
        enum class Then { Append, Shorten, HoldOpen } then;
        std::string expected;  // the target afterwards
        bool fails;
    };
    const Case cases[] = {
        {"an append", "[A]\r\nK=1\r\n", "[A]\r\nK=2\r\n", Case::Then::Append, "[A]\r\nK=2\r\n[Late]\r\nK=9\r\n", false},
        {"an append after a new file without a line end", "[A]\r\nK=1\r\n", "[A]\r\nK=2", Case::Then::Append,
         "[A]\r\nK=2\r\n[Late]\r\nK=9\r\n", false},
        {"the old file shortened", "[A]\r\nK=1\r\n", "[A]\r\nK=2\r\n", Case::Then::Shorten, "[A]\r\nK=2\r\n", true},
        {"the old file held open for writing", "[A]\r\nK=1\r\n", "[A]\r\nK=2\r\n", Case::Then::HoldOpen,
         "[A]\r\nK=2\r\n[Late]\r\nK=9\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string ini = folder / "a.ini";
        WriteFileBytes(ini, c.oldBytes);
        const FileStamp read = colvane::StampOf(ini);
        ReplacingFile file;
        ASSERT_TRUE(Done(file.Open(ini)));
        file.RequireUnchanged(read);
        ASSERT_TRUE(Done(file.Write(c.newBytes)));
        int held = -1;
        SetFileFaultHook([&](FileStep step, const std::string&, std::uint64_t) {
            if (step != FileStep::Replace) return 0;
            if (c.then == Case::Then::Shorten) {
                if (truncate(ini.c_str(), 3) != 0) ADD_FAILURE() << "no truncate";
                return 0;
            }
            held = open(ini.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            const std::string late = "[Late]\r\nK=9\r\n";
            if (write(held, late.data(), late.size()) != static_cast<ssize_t>(late.size())) ADD_FAILURE() << "no append";
            if (c.then == Case::Then::Append) {
                close(held);
                held = -1;
            }
            return 0;
        });
        const Result<void> committed = file.Commit();
        SetFileFaultHook({});
        if (held >= 0) close(held);
        EXPECT_EQ(committed.ok(), !c.fails);
        EXPECT_EQ(ReadFileBytes(ini), c.expected);
        std::set<std::string> expected = {"a.ini"};
        if (c.fails) {
            ASSERT_FALSE(committed);
            const std::string& cause = committed.failure().cause;
            const std::size_t at = cause.find("kept as ");
            ASSERT_NE(at, std::string::npos) << cause;
            const std::string kept = cause.substr(at + 8);
            EXPECT_EQ(ReadFileBytes(kept).substr(0, 3), "[A]");
            expected.insert(kept.substr(kept.rfind('/') + 1));
        }
        EXPECT_EQ(folder.Entries(), expected);
    }
}
#endif

}  // namespace
}  // namespace colvane
