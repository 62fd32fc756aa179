#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cstring>

#include "platform/FileFaults.h"
#include "platform/PairJournal.h"
#include "platform/PathParts.h"
#include "platform/WholeFile.h"

namespace colvane {

namespace {
constexpr std::size_t kCompareBlock = 1 << 16;
}

std::string SystemErrorText(int error) { return std::strerror(error); }

void ReplacingFile::Fail(const std::string& cause) {
    if (!failure_) failure_ = Failure{.file = target_, .cause = cause, .kind = open_ ? FailureKind::Write : FailureKind::Open};
}

void ReplacingFile::FailWithError(int error) { Fail(SystemErrorText(error)); }

Result<void> ReplacingFile::Kept() const {
    if (failure_) return *failure_;
    return {};
}

Result<void> ReplacingFile::Open(const std::string& target, WritePolicy policy) {
    Abandon();
    failure_.reset();
    target_ = target;
    expected_.reset();
    policy_ = policy;
    prepared_ = false;
    unchanged_ = false;
    existingAt_ = existingHave_ = 0;
    written_ = 0;
    if (!SystemCheckTarget()) {
        NameMissingFolder();
        return Kept();
    }
    if (const int played = PlayedFileFault(FileStep::Create, target_)) {
        FailWithError(played);
        return Kept();
    }
    if (!SystemCreate()) {
        NameMissingFolder();
        return Kept();
    }
    open_ = true;
    same_ = policy == WritePolicy::IfChanged && SystemOpenExisting();
    if (same_) existing_.resize(kCompareBlock);
    return {};
}

// Block by block against the existing target, so that the output is never held whole.
void ReplacingFile::Compare(std::string_view bytes) {
    while (same_ && !bytes.empty()) {
        if (existingAt_ == existingHave_) {
            existingAt_ = 0;
            // A read error counts as a difference: the target is then replaced.
            if (!SystemReadExisting(existing_.data(), existing_.size(), existingHave_) || existingHave_ == 0) {
                same_ = false;
                break;
            }
        }
        const std::size_t n = std::min(bytes.size(), existingHave_ - existingAt_);
        if (std::memcmp(bytes.data(), existing_.data() + existingAt_, n) != 0) same_ = false;
        existingAt_ += n;
        bytes.remove_prefix(n);
    }
}

bool ReplacingFile::ExistingEnds() {
    if (existingAt_ != existingHave_) return false;
    std::size_t got = 0;
    return SystemReadExisting(existing_.data(), existing_.size(), got) && got == 0;
}

Result<void> ReplacingFile::Write(std::string_view bytes) {
    if (!open_) {
        Fail("the file is not open");
        return Kept();
    }
    if (failed()) return Kept();
    if (same_) Compare(bytes);
    if (bytes.empty()) return {};
    if (const int played = PlayedFileFault(FileStep::Write, target_, written_ + bytes.size())) {
        FailWithError(played);
        return Kept();
    }
    if (!SystemWrite(bytes)) return Kept();
    written_ += bytes.size();
    return {};
}

Result<void> ReplacingFile::Prepare() {
    if (!open_) {
        Fail("the file is not open");
        return Kept();
    }
    if (failed()) return Kept();
    if (prepared_) return {};
    if (same_ && ExistingEnds()) {
        unchanged_ = true;  // nothing will be renamed, so nothing needs to reach the disk
    } else if (const int played = PlayedFileFault(FileStep::Sync, target_)) {
        FailWithError(played);
        return Kept();
    } else if (!SystemSync()) {
        return Kept();
    }
    prepared_ = true;
    return {};
}

Result<void> ReplacingFile::Commit() {
    const bool done = Prepare().ok() && (unchanged_ || (NameAside(false) && StillAsRead() && Rename()));
    if (done && !unchanged_) SystemFinish();
    Abandon();
    return Kept();
}

void ReplacingFile::RequireUnchanged(const FileStamp& read) { expected_ = read; }

bool ReplacingFile::StillAsRead() {
    // As late as can be, right before the rename: the run's lock keeps other runs out, but not
    // another program.
    if (!expected_ || StampOf(target_).SameFileAndContent(*expected_)) return true;
    Fail("changed by another program since this run read it; it was left as that program wrote it, and this "
         "run's entries were not written");
    return false;
}

void ReplacingFile::NameMissingFolder() {
    const std::string folder = DirectoryPart(target_);
    if (failure_ && !folder.empty() && KindOfPath(folder) == PathKind::Missing)
        failure_->cause = "the folder " + folder + " does not exist";
}

bool ReplacingFile::NameAside(bool keepOld) {
    SystemBeforeNaming();
    // Kept whenever it exists: a target we may not read is still linked, never taken for none.
    if (keepOld && SystemTargetExists()) {
        if (const int played = PlayedFileFault(FileStep::KeepAside, target_)) {
            FailWithError(played);
            return false;
        }
        if (!SystemKeepAside()) return false;
    }
    if (SystemNeedsName()) {
        if (const int played = PlayedFileFault(FileStep::Name, target_)) {
            SystemDropKept();
            FailWithError(played);
            return false;
        }
        if (!SystemGiveName()) return false;
    }
    return true;
}

bool ReplacingFile::Rename() {
    if (const int played = PlayedFileFault(FileStep::Replace, target_)) {
        SystemDropKept();
        FailWithError(played);
        return false;
    }
    return SystemRename();
}

bool ReplacingFile::PutBack() {
    if (const int played = PlayedFileFault(FileStep::PutBack, target_)) {
        SystemPutBackFailed(SystemErrorText(played));
        return false;
    }
    return SystemPutBack();
}

void ReplacingFile::Abandon() {
    if (open_) SystemClose();
    open_ = false;
    same_ = false;
}

Result<void> ReplaceWholeFile(const std::string& path, std::string_view bytes, WritePolicy policy) {
    ReplacingFile file;
    if (Result<void> opened = file.Open(path, policy); !opened) return opened;
    if (Result<void> written = file.Write(bytes); !written) return written;
    return file.Commit();
}

Result<void> CommitPair(ReplacingFile& first, ReplacingFile& second) {
    // The first file's failure when both have one: after a failed put-back it tells where the
    // old first target is kept.
    const auto outcome = [&]() -> Result<void> { return first.failed() ? first.Kept() : second.Kept(); };
    if (!first.Prepare() || !second.Prepare()) {
        first.Abandon();
        second.Abandon();
        return outcome();
    }
    if (first.unchanged_ || second.unchanged_) {
        // At most one target changes, which is a single replace.
        if (first.Commit()) static_cast<void>(second.Commit());
        first.Abandon();
        second.Abandon();
        return outcome();
    }
    // Every name is made first, so that only two renames stand between the old and the new pair.
    bool done = first.NameAside(true) && second.NameAside(false);
    std::string journal;
    if (done) {
        const ReplacingFile::Names a = first.SystemNames();
        const ReplacingFile::Names b = second.SystemNames();
        journal = PairJournalName(a.folder, a.processId);
        if (!WritePairJournal(journal, PairJournal{a.actual, a.temporary, a.kept, b.actual, b.temporary})) journal.clear();
    }
    done = done && first.Rename();
    if (done && !second.Rename()) {
        done = false;
        // A put-back that fails leaves the first target new: say so, as that file's failure.
        first.PutBack();
    }
    if (done) {
        first.SystemFinish();
        second.SystemFinish();
    }
    // Settled either way now: a failed put-back names the kept file in its failure, and a kept
    // file is never a temporary that a cleanup removes.
    if (!journal.empty()) RemovePairJournal(journal);
    first.Abandon();
    second.Abandon();
    return outcome();
}

}  // namespace colvane
