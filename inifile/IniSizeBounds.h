#pragma once
// How much the INI file writer makes of a definition, and the bounds past which it refuses the
// whole pass before anything is allocated: a typing error such as Dim1 2147483647 would
// otherwise ask for tens of gigabytes. The bounds admit far more than any real file (a
// definition of 4,000,000 rows of mixed arrays writes about 44,000,000 entries, 1.3 GB).
#include <cstdint>

#include "definition/DefinitionRow.h"
#include "inifile/IniLayout.h"
#include "platform/Failure.h"

namespace colvane {

inline constexpr std::uint64_t kMostElementsPerRow = 1'000'000;
inline constexpr std::uint64_t kMostIniEntries = 100'000'000;
inline constexpr std::uint64_t kMostIniEntryBytes = std::uint64_t{2} << 30;  // 2 GiB

struct IniSize {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;  // of the entry lines, a little more than they take
};

// The row's entries: one per element in its section, and one in each companion section
// (_EXPLAIN, _DIVISION) when they are written.
IniSize IniSizeOfRow(const DefinitionRow& row, const ElementShape& shape, Companions companions = Companions::Written);

// Done within the bound; else a failure whose cause names the row's sizes (the caller names
// the file and line).
Result<void> RowWithinBounds(const DefinitionRow& row, const ElementShape& shape);
// The same for a whole definition whose rows add up to `total`.
Result<void> FileWithinBounds(const IniSize& total);

}  // namespace colvane
