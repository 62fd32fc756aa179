#include "platform/PairJournal.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ReplaceTarget.h"
#include "platform/TemporaryName.h"

namespace colvane {

namespace {

constexpr char kJournalSuffix[] = ".pair";
constexpr char kJournalHead[] = "colvane pair replace 1";

std::optional<PairJournal> Parse(const std::string& text) {
    std::string lines[6];
    std::size_t at = 0;
    for (std::string& line : lines) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        line = text.substr(at, end - at);
        at = end + 1;
    }
    if (lines[0] != kJournalHead || at != text.size()) return std::nullopt;
    return PairJournal{lines[1], lines[2], lines[3], lines[4], lines[5]};
}

// The process id in "<prefix><pid>-XXXXXX<suffix>", 0 for none.
std::uint64_t OwnerOf(const std::string& name, std::string_view suffix) {
    if (name.size() <= suffix.size()) return 0;
    return TemporaryOwner(name.substr(0, name.size() - suffix.size()).c_str());
}

// True when the note's files are set right and the note may go.
bool Finish(const PairJournal& j) {
    using namespace journal_system;
    if (Exists(j.firstNew)) {
        // Killed before the first rename: both old files are in place; the new ones go. The kept
        // name of the old first file is a second name or a copy of what is still in place.
        Remove(j.firstNew);
        Remove(j.secondNew);
        if (!j.firstKept.empty() && Exists(j.first)) Remove(j.firstKept);
        return true;
    }
    if (Exists(j.secondNew)) {
        // Killed between the renames: both new files were complete and synced; the second goes
        // in too. Failing that, the old first file goes back, so that the pair agrees again.
        if (RenameOver(j.secondNew, j.second)) {
            if (!j.firstKept.empty()) Remove(j.firstKept);
            return true;
        }
        const bool putBack = j.firstKept.empty() ? (Remove(j.first), !Exists(j.first)) : RenameOver(j.firstKept, j.first);
        if (!putBack) return false;
        Remove(j.secondNew);
        return true;
    }
    // Killed after both renames: only the kept old first file is left to drop.
    if (!j.firstKept.empty()) Remove(j.firstKept);
    return true;
}

}  // namespace

std::string PairJournalName(const std::string& folder, std::uint64_t processId) {
    return TemporaryName(folder, processId) + kJournalSuffix;
}

bool WritePairJournal(const std::string& path, const PairJournal& j) {
    const std::string fields[] = {j.first, j.firstNew, j.firstKept, j.second, j.secondNew};
    std::string text = std::string(kJournalHead) + "\n";
    for (const std::string& field : fields) {
        if (field.find('\n') != std::string::npos) return false;
        text += field + "\n";
    }
    return journal_system::WriteSynced(path, text);
}

void RemovePairJournal(const std::string& path) { journal_system::Remove(path); }

void FinishInterruptedPairs(const std::string& folder) {
    using namespace journal_system;
    std::vector<std::string> held;  // kept files that a note still names
    for (const std::string& name : NamesIn(folder, kTemporaryPrefix, kJournalSuffix)) {
        const std::uint64_t owner = OwnerOf(name, kJournalSuffix);
        const std::string path = folder + name;
        const std::optional<std::string> text = ReadAll(path);
        // A note cut short was never acted on: no rename comes before it is whole.
        const std::optional<PairJournal> journal = text ? Parse(*text) : std::nullopt;
        if (owner == 0 || !ProcessGone(owner)) {
            if (journal) held.push_back(journal->firstKept);
            continue;
        }
        if (!journal || Finish(*journal)) {
            Remove(path);
        } else {
            held.push_back(journal->firstKept);
        }
    }
    // A kept file that no note names, of a run that is gone, goes only while it is a second
    // name of a file still in place (killed before its note was written); a copy, or the last
    // name of an old file, stays.
    for (const std::string& name : NamesIn(folder, kTemporaryPrefix, kKeptSuffix)) {
        const std::uint64_t owner = OwnerOf(name, kKeptSuffix);
        const std::string path = folder + name;
        if (owner == 0 || !ProcessGone(owner) || std::find(held.begin(), held.end(), path) != held.end()) continue;
        if (StampOf(path).links >= 2) Remove(path);
    }
}

}  // namespace colvane
