#pragma once
// A note in the folder, written and synced before the first of a pair's two renames and removed
// after the second, naming the four files that stand between the old pair and the new: so that
// a run killed between the renames is finished by the next run in that folder, and no file that
// holds the only copy of an old target is ever dropped by a cleanup.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace colvane {

struct PairJournal {
    std::string first, firstNew, firstKept;  // firstKept empty when there was no old first target
    std::string second, secondNew;
};

// The note's name for the run with this process id, in `folder` (with its separator, or empty).
std::string PairJournalName(const std::string& folder, std::uint64_t processId);
// Writes and syncs it; false when it could not be (the pair is then replaced without one).
bool WritePairJournal(const std::string& path, const PairJournal& journal);
void RemovePairJournal(const std::string& path);

// For every note in `folder` whose run is gone: if the first rename was not done, the new files
// go and the old pair stays; if only the second was not, it is done now, or, when it cannot be,
// the first old file is put back. A note whose files cannot be set right stays, with them.
void FinishInterruptedPairs(const std::string& folder);

// The suffix of a kept old target's name: never one of the temporary names an hour's cleanup
// removes, since it may be the only copy of the old file.
inline constexpr char kKeptSuffix[] = ".kept";

// Each side's calls.
namespace journal_system {
bool Exists(const std::string& path);
bool RenameOver(const std::string& from, const std::string& to);
void Remove(const std::string& path);
bool ProcessGone(std::uint64_t processId);
bool WriteSynced(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadAll(const std::string& path);
// The names, without the folder, of the files in it that start with `prefix` and end with `suffix`.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix);
}  // namespace journal_system

}  // namespace colvane
