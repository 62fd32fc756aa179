#pragma once
// A file written aside and given its target's name only at Commit, so that the target is
// either left as it was or replaced whole; CommitPair does the same for two targets together.
// The first failure is kept, naming the target as given, and every later call until the next
// Open returns it; nothing here exits.
//
// What each side (platform/posix, platform/win32) promises:
// - Open refuses what MayReplace refuses, follows a link to the file it names (made when
//   missing), and creates the temporary file in that file's folder. Where the
//   system can make a file without a name (Linux O_TMPFILE) it gets one only at Commit, so a
//   killed process leaves nothing; elsewhere its name ".colvane-PID-XXXXXX" holds our process
//   id, and Open removes such files of ours in that folder older than an hour whose process
//   is gone. First it finishes the pairs that killed runs left half replaced there.
// - Prepare writes out every byte and syncs the file to the disk; after it Commit only renames.
// - Commit replaces the target in one step (rename; MoveFileEx with write-through) and gives
//   the file the old target's permissions.
// - With WritePolicy::IfChanged the bytes are compared with the existing target as they come;
//   when they are the same, Commit leaves the target (and its time) alone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Failure.h"
#include "platform/ReplaceTarget.h"

namespace colvane {

enum class WritePolicy { Replace, IfChanged };

class ReplacingFile {
public:
    ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // abandons an uncommitted file

    // Creates the temporary file.
    Result<void> Open(const std::string& target, WritePolicy policy = WritePolicy::Replace);
    // Appends bytes; after a failure, writes nothing.
    Result<void> Write(std::string_view bytes);
    // Flushes and syncs the complete file; under IfChanged, finds whether it is unchanged.
    Result<void> Prepare();
    // Prepares if not yet done, then replaces the target (unless unchanged). A failure leaves
    // the target as it was.
    Result<void> Commit();
    // Drops the temporary file; the target stays untouched. A kept failure stays.
    void Abandon();
    // After Open: Commit fails, leaving the target alone, unless the target is still the file
    // `read` saw (the same file, size and modification time, or still missing).
    void RequireUnchanged(const FileStamp& read);

    // A call has failed; every later one until the next Open gives that failure.
    bool failed() const { return failure_.has_value(); }
    const std::string& target() const { return target_; }
    // After Prepare under IfChanged: the target already holds exactly these bytes.
    bool unchanged() const { return unchanged_; }

private:
    friend Result<void> CommitPair(ReplacingFile& first, ReplacingFile& second);
    struct System;  // the side's handles and names

    Result<void> Kept() const;  // the kept failure, or done

    void Fail(const std::string& cause);
    void FailWithError(int error);
    void Compare(std::string_view bytes);
    bool ExistingEnds();

    // The steps in the order of a commit, each with the fault seam played before it.
    bool NameAside(bool keepOld);
    bool StillAsRead();
    bool Rename();
    bool PutBack();
    // When Open failed: a missing folder is named as such, for the system says only that no
    // such file could be made.
    void NameMissingFolder();

    // The side's steps; each one that can fail calls Fail and returns false.
    bool SystemCheckTarget();  // refuses what may not be replaced, finds the folder
    bool SystemCreate();       // the temporary file
    bool SystemOpenExisting();  // for the comparison
    bool SystemReadExisting(char* buffer, std::size_t size, std::size_t& got);  // got 0 at the end
    bool SystemWrite(std::string_view bytes);
    bool SystemSync();  // every byte on the disk, the target's permissions given
    // Before the names of a commit are made: the handle on the old target as the side needs it.
    void SystemBeforeNaming();
    bool SystemTargetExists();
    // A second name for the old target, so that it can be put back. These only make names:
    // the slow part of dropping an old file comes after.
    bool SystemKeepAside();
    bool SystemNeedsName();  // the temporary file has no name yet (Linux O_TMPFILE)
    bool SystemGiveName();
    void SystemDropKept();
    bool SystemRename();  // the named file takes the target's name
    bool SystemPutBack();  // the kept old target back in place of the new one
    // The put-back failed with `cause`: the kept file stays, and the failure says where.
    void SystemPutBackFailed(const std::string& cause);
    // The names a pair's note records, once NameAside has made them.
    struct Names {
        std::string actual, folder, temporary, kept;
        std::uint64_t processId = 0;
    };
    Names SystemNames() const;
    void SystemFinish();  // after a replace: drops the kept file, makes the rename last
    void SystemClose();  // closes the files, removes any name the temporary file has

    std::unique_ptr<System> system_;
    std::string target_;
    std::optional<Failure> failure_;
    WritePolicy policy_ = WritePolicy::Replace;
    std::uint64_t written_ = 0;  // bytes handed to the system so far
    std::optional<FileStamp> expected_;
    bool open_ = false;
    bool prepared_ = false;
    bool unchanged_ = false;
    bool same_ = false;  // IfChanged: every byte so far equals the existing target's
    std::vector<char> existing_;  // the part of the existing target read ahead
    std::size_t existingAt_ = 0;
    std::size_t existingHave_ = 0;
};

// Replaces both targets or neither. Both files are prepared before either target changes;
// then the first target is replaced with its old file kept aside, then the second, and if the
// second fails the first is put back. A failure is that of the file that failed (failed()
// tells which; the first file's when both did, as when its put-back fails and its failure
// names where its old bytes are kept); the other target is left as it was. An unchanged file
// (IfChanged) is not replaced and is no failure. A note in the folder names the files during
// the two renames, so that the next run there finishes a pair whose run was killed between
// them (PairJournal.h).
Result<void> CommitPair(ReplacingFile& first, ReplacingFile& second);

// A whole file's bytes through a ReplacingFile: the target replaced whole, or left as it was
// and the failure returned.
Result<void> ReplaceWholeFile(const std::string& path, std::string_view bytes, WritePolicy policy = WritePolicy::Replace);

// The system's text for errno, for messages that name the cause.
std::string SystemErrorText(int error);

}  // namespace colvane
