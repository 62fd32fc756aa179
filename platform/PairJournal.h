#pragma once
// A note in the folder, written and synced before the first of a pair's two renames and removed
// after the second, naming the files that stand between the old pair and the new: so that a run
// killed between the renames is finished by the next run in that folder, and no file that holds
// the only copy of an old target is ever dropped by a cleanup. The note names its files by base
// name, in its own folder, whatever folder the run worked from. A note, or a kept file, steers a
// run only when it is a regular file (not a link) of the running user that others may not
// write; any other is left alone, with a warning (Notices.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Failure.h"

namespace colvane {

struct PairJournal {
    // Base names in the note's folder; firstKept empty when there was no old first target.
    std::string first, firstNew, firstKept;
    std::string second, secondNew;
    // Which file the new first is (journal_system::IdentityOf), so that a repair never takes a
    // later run's header for this run's.
    std::string firstNewId;
    // The second rename failed and the run was putting the old first back: a repair finishes
    // that, never the replace.
    bool undo = false;
};

// The note's name for the run with this process id, in `folder` (with its separator, or empty).
std::string PairJournalName(const std::string& folder, std::uint64_t processId);
// Writes and syncs the note at `path`, over an earlier one of this run if `replace`; the
// failure says why it could not be (the pair must then not be replaced).
Result<void> WritePairJournal(const std::string& path, const PairJournal& journal, bool replace = false);
void RemovePairJournal(const std::string& path);

// For every trusted note in `folder` (a resolved folder with its separator) whose run is gone,
// under the pair's lock (skipped for now while another run holds it): if the first rename was
// not done, the new files go and the old pair stays; if only the second was not, it is done
// now, or, when it cannot be, the first old file is put back. Each step leaves a state that the
// next run reads right, so a repair killed at any step is finished by the next. A note whose
// files cannot be set right stays, with them.
void FinishInterruptedPairs(const std::string& folder);

// The suffix of a kept old target's name: never one of the temporary names an hour's cleanup
// removes, since it may be the only copy of the old file.
inline constexpr char kKeptSuffix[] = ".kept";

// Each side's calls.
namespace journal_system {
enum class Presence { Missing, Ours, Other };
// A regular file (not a link) of this user, none, or something else.
Presence PresenceOf(const std::string& path);
// Which file the name gives now (links not followed); empty when none.
std::string IdentityOf(const std::string& path);
bool RenameOver(const std::string& from, const std::string& to);
void Remove(const std::string& path);
bool ProcessGone(std::uint64_t processId);
// The failure holds the system's reason.
Result<void> WriteSynced(const std::string& path, const std::string& bytes, bool replace);
// The note's text when it may steer a run; else a failure whose cause says why not ("is a link").
Result<std::string> ReadTrusted(const std::string& path);
// The names, without the folder, of the files in it that start with `prefix` and end with `suffix`.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix);
}  // namespace journal_system

}  // namespace colvane
