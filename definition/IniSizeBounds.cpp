/*
 * Estimates the entries and bytes that rows add to the INI file, and words the refusal when a
 * bound is passed. ElementsOf turns two sizes into a count, which RowSizeRefusal tests and
 * IniSizeOfRow multiplies by the row's text. FileSizeRefusal judges a sum of such estimates. It is
 * all arithmetic on sizes, so nothing is allocated per element.
 */
#include "definition/IniSizeBounds.h"

#include "definition/EntryReading.h"

namespace colvane {

namespace {

std::uint64_t Digits(std::uint64_t value) {
    std::uint64_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

std::uint64_t ElementsOf(std::int32_t dim1, std::int32_t dim2) {
    switch (WriterShape(dim1, dim2)) {
        case Shape::Scalar: return 1;
        case Shape::OneDimensional: return static_cast<std::uint64_t>(dim1);
        // Both sizes are at least 2 here, so the casts lose nothing and the product of two 31-bit
        // values fits in 64 bits.
        case Shape::TwoDimensional: return static_cast<std::uint64_t>(dim1) * static_cast<std::uint64_t>(dim2);
    }
    return 1;
}

IniSize IniSizeOfRow(const DefinitionRow& row, std::int32_t dim1, std::int32_t dim2) {
    const std::uint64_t elements = ElementsOf(dim1, dim2);
    // The longest element suffix, "_i" or "_i_j"; "=" and CR LF on each line.
    std::uint64_t suffix = 0;
    switch (WriterShape(dim1, dim2)) {
        case Shape::Scalar: break;
        // The widest index counted is dim1 - 1: Dim1 10 needs "_9", 2 bytes, but Dim1 11 needs
        // "_10", 3 bytes.
        case Shape::OneDimensional: suffix = 1 + Digits(static_cast<std::uint64_t>(dim1) - 1); break;
        case Shape::TwoDimensional:
            suffix = 2 + Digits(static_cast<std::uint64_t>(dim1) - 1) + Digits(static_cast<std::uint64_t>(dim2) - 1);
            break;
    }
    const std::uint64_t key = row.Key.size() + suffix + 3;
    // For Key "Baud" and Dim1 12 the suffix is 3 and key is 4 + 3 + 3 = 10, so an element takes 30
    // bytes plus its values, among which the suffix counts once more.
    const std::uint64_t perElement = 3 * key + row.Default.size() + row.Explain.size() + suffix + row.Type.size();
    return IniSize{3 * elements, elements * perElement};
}

std::optional<std::string> RowSizeRefusal(const DefinitionRow& row, std::int32_t dim1, std::int32_t dim2) {
    const std::uint64_t elements = ElementsOf(dim1, dim2);
    if (elements <= kMostElementsPerRow) return std::nullopt;
    return "Dim1 \"" + std::string(row.Dim1) + "\" and Dim2 \"" + std::string(row.Dim2) + "\" give the row " +
           std::to_string(elements) + " elements; the INI file writer takes at most " +
           std::to_string(kMostElementsPerRow) + " elements a row";
}

std::optional<std::string> FileSizeRefusal(const IniSize& total) {
    // Totals equal to a bound still pass.
    if (total.entries <= kMostIniEntries && total.bytes <= kMostIniEntryBytes) return std::nullopt;
    return "the rows would write " + std::to_string(total.entries) + " entries, about " +
           std::to_string(total.bytes >> 20) + " MiB, into the INI file; the INI file writer takes at most " +
           std::to_string(kMostIniEntries) + " entries and " + std::to_string(kMostIniEntryBytes >> 30) + " GiB";
}

}  // namespace colvane
