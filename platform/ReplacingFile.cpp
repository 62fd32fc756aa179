#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cstring>

#include "platform/PairJournal.h"

namespace colvane {

namespace {
constexpr std::size_t kCompareBlock = 1 << 16;
}

std::string SystemErrorText(int error) { return std::strerror(error); }

void ReplacingFile::Fail(const std::string& cause) {
    if (!failure_) failure_ = FileFailure{target_, cause};
}

void ReplacingFile::FailWithError(int error) { Fail(SystemErrorText(error)); }

bool ReplacingFile::Open(const std::string& target, WritePolicy policy) {
    Abandon();
    failure_.reset();
    target_ = target;
    policy_ = policy;
    expected_.reset();
    prepared_ = false;
    unchanged_ = false;
    existingAt_ = existingHave_ = 0;
    if (!SystemOpen()) return false;
    open_ = true;
    same_ = policy == WritePolicy::IfChanged && SystemOpenExisting();
    if (same_) existing_.resize(kCompareBlock);
    return true;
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

bool ReplacingFile::Write(std::string_view bytes) {
    if (!open_) {
        Fail("the file is not open");
        return false;
    }
    if (failed()) return false;
    if (same_) Compare(bytes);
    return bytes.empty() || SystemWrite(bytes);
}

bool ReplacingFile::Prepare() {
    if (!open_) {
        Fail("the file is not open");
        return false;
    }
    if (failed()) return false;
    if (prepared_) return true;
    if (same_ && ExistingEnds()) {
        unchanged_ = true;  // nothing will be renamed, so nothing needs to reach the disk
    } else if (!SystemSync()) {
        return false;
    }
    prepared_ = true;
    return true;
}

bool ReplacingFile::Commit() {
    const bool done = Prepare() && (unchanged_ || (SystemName(false) && StillAsRead() && SystemRename()));
    if (done && !unchanged_) SystemFinish();
    Abandon();
    return done;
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

void ReplacingFile::Abandon() {
    if (open_) SystemClose();
    open_ = false;
    same_ = false;
}

bool CommitPair(ReplacingFile& first, ReplacingFile& second) {
    if (!first.Prepare() || !second.Prepare()) {
        first.Abandon();
        second.Abandon();
        return false;
    }
    if (first.unchanged_ || second.unchanged_) {
        // At most one target changes, which is a single replace.
        const bool done = first.Commit() && second.Commit();
        first.Abandon();
        second.Abandon();
        return done;
    }
    // Every name is made first, so that only two renames stand between the old and the new pair.
    bool done = first.SystemName(true) && second.SystemName(false);
    std::string journal;
    if (done) {
        const ReplacingFile::Names a = first.SystemNames();
        const ReplacingFile::Names b = second.SystemNames();
        journal = PairJournalName(a.folder, a.processId);
        if (!WritePairJournal(journal, PairJournal{a.actual, a.temporary, a.kept, b.actual, b.temporary})) journal.clear();
    }
    done = done && first.SystemRename();
    if (done && !second.SystemRename()) {
        done = false;
        // A put-back that fails leaves the first target new: say so, as that file's failure.
        first.SystemPutBack();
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
    return done;
}

}  // namespace colvane
