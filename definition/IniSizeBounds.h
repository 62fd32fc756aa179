#pragma once
// How much the INI file writer makes of a definition, and the bounds past which it refuses the
// whole pass before anything is allocated: a typing error such as Dim1 2147483647 would
// otherwise ask for tens of gigabytes. The bounds admit far more than any real file (a
// definition of 4,000,000 rows of mixed arrays writes about 44,000,000 entries, 1.2 GB).
#include <cstdint>
#include <optional>
#include <string>

#include "definition/DefinitionRow.h"

namespace colvane {

inline constexpr std::uint64_t kMostElementsPerRow = 1'000'000;
inline constexpr std::uint64_t kMostIniEntries = 100'000'000;
inline constexpr std::uint64_t kMostIniEntryBytes = std::uint64_t{2} << 30;  // 2 GiB

struct IniSize {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;  // of the entry lines, a little more than they take
};

// The elements a row's sizes give, as the writer reads them: 1 for a scalar.
std::uint64_t ElementsOf(std::int32_t dim1, std::int32_t dim2);
// The row's three entries per element, in its section and its _EXPLAIN and _DIVISION ones.
IniSize IniSizeOfRow(const DefinitionRow& row, std::int32_t dim1, std::int32_t dim2);

// Why the writer refuses a row, in words that name its sizes; nothing within the bound.
std::optional<std::string> RowSizeRefusal(const DefinitionRow& row, std::int32_t dim1, std::int32_t dim2);
// Why it refuses a whole definition whose rows add up to `total`; nothing within the bounds.
std::optional<std::string> FileSizeRefusal(const IniSize& total);

}  // namespace colvane
