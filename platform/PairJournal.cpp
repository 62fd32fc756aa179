#include "platform/PairJournal.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/FileLock.h"
#include "platform/Notices.h"
#include "platform/PathParts.h"
#include "platform/ReplaceTarget.h"
#include "platform/TemporaryName.h"

namespace colvane {

namespace {

constexpr char kJournalSuffix[] = ".pair";
constexpr char kJournalHead[] = "colvane pair replace 2";
constexpr char kReplacing[] = "replace";
constexpr char kUndoing[] = "undo";
constexpr std::size_t kLines = 8;

// A name of the note's own folder: no separator, no "." or "..", no control byte.
bool IsBaseName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/') return false;
#ifdef _WIN32
        if (c == '\\' || c == ':') return false;
#endif
    }
    return true;
}

bool IsOurTemporary(std::string_view name) {
    return IsBaseName(name) && name.substr(0, sizeof kTemporaryPrefix - 1) == kTemporaryPrefix;
}

enum class Reading { Whole, CutShort, Foreign };

Reading Parse(const std::string& text, PairJournal& j) {
    std::string lines[kLines];
    std::size_t at = 0, count = 0;
    for (; count < kLines; ++count) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        lines[count] = text.substr(at, end - at);
        at = end + 1;
    }
    // Written whole and synced before any rename: a note a kill cut short was never acted on.
    const std::string_view head = kJournalHead;
    if (count == 0) return head.substr(0, text.size()) == text ? Reading::CutShort : Reading::Foreign;
    if (lines[0] != head) return Reading::Foreign;
    if (count < kLines) return Reading::CutShort;
    if (at != text.size()) return Reading::Foreign;
    j = PairJournal{lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7] == kUndoing};
    const bool names = IsBaseName(j.first) && IsOurTemporary(j.firstNew) && (j.firstKept.empty() || IsOurTemporary(j.firstKept)) &&
                       IsBaseName(j.second) && IsOurTemporary(j.secondNew);
    return names && (lines[7] == kReplacing || lines[7] == kUndoing) ? Reading::Whole : Reading::Foreign;
}

// The process id in "<prefix><pid>-XXXXXX<suffix>", 0 for none.
std::uint64_t OwnerOf(const std::string& name, std::string_view suffix) {
    if (name.size() <= suffix.size()) return 0;
    return TemporaryOwner(name.substr(0, name.size() - suffix.size()).c_str());
}

// The steps of a repair, each with the fault seam played before it; false when it did not happen.
bool Renamed(const std::string& from, const std::string& to) {
    return PlayedFileFault(FileStep::Repair, to) == 0 && journal_system::RenameOver(from, to);
}
bool Removed(const std::string& path) {
    if (PlayedFileFault(FileStep::Repair, path) != 0) return false;
    journal_system::Remove(path);
    return true;
}

// True when the note's files are set right and the note may go. Every step leaves a state that
// a later repair reads right: the name of the new first file is what tells "before the first
// rename", so it goes last there; the identity of the first target tells whether it is still
// this run's new file.
bool Finish(const std::string& folder, PairJournal j, const std::string& notePath) {
    using journal_system::Presence;
    using journal_system::PresenceOf;
    const auto at = [&](const std::string& name) { return folder + name; };
    const Presence firstNew = PresenceOf(at(j.firstNew));
    const Presence secondNew = PresenceOf(at(j.secondNew));
    const Presence kept = j.firstKept.empty() ? Presence::Missing : PresenceOf(at(j.firstKept));
    if (firstNew == Presence::Other || secondNew == Presence::Other || kept == Presence::Other) return false;
    const bool firstIsNew = j.firstNewId.empty() || journal_system::IdentityOf(at(j.first)) == j.firstNewId;
    const auto dropKept = [&] { return kept != Presence::Ours || Removed(at(j.firstKept)); };
    const auto dropSecondNew = [&] { return secondNew != Presence::Ours || Removed(at(j.secondNew)); };
    if (firstNew == Presence::Ours) {
        // Killed before the first rename: both old files are in place; the new ones go. The kept
        // name of the old first file is a second name or a copy of what is still in place.
        return dropSecondNew() && (PresenceOf(at(j.first)) == Presence::Missing || dropKept()) && Removed(at(j.firstNew));
    }
    if (j.undo) {
        // The second rename had failed: the old first goes back, unless a later run has replaced
        // the pair since, which then agrees as it is.
        if (!firstIsNew) return dropKept() && dropSecondNew();
        if (kept == Presence::Ours) return Renamed(at(j.firstKept), at(j.first)) && dropSecondNew();
        // There was no old first: none again.
        if (j.firstKept.empty()) return Removed(at(j.first)) && PresenceOf(at(j.first)) == Presence::Missing && dropSecondNew();
        // The old first is gone: the pair can only agree as the new one.
        return secondNew == Presence::Ours && Renamed(at(j.secondNew), at(j.second));
    }
    if (secondNew == Presence::Ours) {
        // The first target was put back, or a later run replaced the pair: it agrees as it is.
        if (!firstIsNew) return dropSecondNew() && dropKept();
        // Killed between the renames: both new files were complete and synced; the second goes
        // in too. Failing that, the old first file goes back, which the note says first.
        if (Renamed(at(j.secondNew), at(j.second))) return dropKept();
        j.undo = true;
        if (PlayedFileFault(FileStep::Repair, notePath) != 0 || !WritePairJournal(notePath, j, true)) return false;
        return Finish(folder, j, notePath);
    }
    // Killed after both renames: only the kept old first file is left to drop.
    return dropKept();
}

}  // namespace

std::string PairJournalName(const std::string& folder, std::uint64_t processId) {
    return TemporaryName(folder, processId) + kJournalSuffix;
}

Result<void> WritePairJournal(const std::string& path, const PairJournal& j, bool replace) {
    const std::string names[] = {j.first, j.firstNew, j.firstKept, j.second, j.secondNew};
    std::string text = std::string(kJournalHead) + "\n";
    for (const std::string& name : names) {
        if (!name.empty() && !IsBaseName(name))
            return Failure{.file = path, .cause = "the file name " + QuotedName(name) + " cannot stand in the note", .kind = FailureKind::Write};
        text += name + "\n";
    }
    text += j.firstNewId + "\n" + (j.undo ? kUndoing : kReplacing) + "\n";
    return journal_system::WriteSynced(path, text, replace);
}

void RemovePairJournal(const std::string& path) { journal_system::Remove(path); }

void FinishInterruptedPairs(const std::string& folder) {
    using namespace journal_system;
    std::vector<std::string> held;  // kept files that a note still names
    for (const std::string& name : NamesIn(folder, kTemporaryPrefix, kJournalSuffix)) {
        const std::uint64_t owner = OwnerOf(name, kJournalSuffix);
        if (owner == 0) continue;  // not a name of ours
        const std::string path = folder + name;
        Result<std::string> text = ReadTrusted(path);
        if (!text) {
            // Another user's live run holds its note: nothing to say until that run is gone.
            if (PresenceOf(path) != Presence::Missing && ProcessGone(owner))
                Notice(path, "a pair replace's note that " + text.failure().cause +
                                 " was left alone, and the files it names with it");
            continue;
        }
        PairJournal journal;
        const Reading reading = Parse(*text, journal);
        if (reading == Reading::Whole) held.push_back(journal.firstKept);
        if (!ProcessGone(owner)) continue;
        if (reading == Reading::CutShort) {
            Remove(path);
            continue;
        }
        if (reading == Reading::Foreign) {
            Notice(path, "a pair replace's note that this version cannot read, or that names files outside its "
                         "folder, was left alone");
            continue;
        }
        // Under the pair's lock, which the run that holds it now has (or it is this run).
        FileLock lock;
        if (!lock.TryLock(folder + journal.first)) continue;
        // Another repair may have finished it meanwhile.
        text = ReadTrusted(path);
        if (!text || Parse(*text, journal) != Reading::Whole) continue;
        if (Finish(folder, journal, path) && Removed(path)) {
            held.pop_back();
        } else {
            Notice(path, "a pair replace that a killed run left could not be finished; the note and its files "
                         "stay for the next run");
        }
    }
    // A kept file that no note names, of a run that is gone, goes only while it is a second
    // name of a file still in place (killed before its note was written); a copy, or the last
    // name of an old file, stays. Only this user's own.
    for (const std::string& name : NamesIn(folder, kTemporaryPrefix, kKeptSuffix)) {
        const std::uint64_t owner = OwnerOf(name, kKeptSuffix);
        const std::string path = folder + name;
        if (owner == 0 || !ProcessGone(owner) || std::find(held.begin(), held.end(), name) != held.end()) continue;
        if (PresenceOf(path) != Presence::Ours) continue;
        if (StampOf(path).links >= 2) Remove(path);
    }
}

}  // namespace colvane
