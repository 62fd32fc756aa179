/*
 * Estimates a row's output from cell lengths and sizes alone, without walking its elements, and
 * tests such figures against the limits. Each element is charged the longest suffix of its row, so
 * the byte count errs upward. Both checks accept a figure equal to its limit.
 */
#include "inifile/IniSizeBounds.h"

namespace colvane {

namespace {

std::uint64_t Digits(std::uint64_t value) {
    // Starts at 1 so that 0 counts as one digit.
    std::uint64_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

IniSize IniSizeOfRow(const DefinitionRow& row, const ElementShape& shape, Companions companions) {
    // The longest element suffix, "_i" or "_i_j"; "=" and CR LF on each line.
    std::uint64_t suffix = 0;
    switch (shape.shape()) {
        case Shape::Scalar: break;
        // The last index is the longest: Dim1 12 ends at "_11", three bytes.
        case Shape::OneDimensional: suffix = 1 + Digits(shape.dim1() - 1); break;
        case Shape::TwoDimensional: suffix = 2 + Digits(shape.dim1() - 1) + Digits(shape.dim2() - 1); break;
    }
    const std::uint64_t key = row.Key.size() + suffix + 3;
    if (companions == Companions::Left) return IniSize{shape.count(), shape.count() * (key + row.Default.size())};
    // The suffix is added once more because the comment's value ends in it too. Key "Pos", Dim1
    // 12, default "0", comment "Axis" and type "int" give 27 + 1 + 4 + 3 + 3 = 38 bytes an
    // element.
    const std::uint64_t perElement = 3 * key + row.Default.size() + row.Explain.size() + suffix + row.Type.size();
    return IniSize{3 * shape.count(), shape.count() * perElement};
}

Result<void> RowWithinBounds(const DefinitionRow& row, const ElementShape& shape) {
    if (shape.count() <= kMostElementsPerRow) return {};
    return Failure{.file = {}, .cause = "Dim1 \"" + std::string(row.Dim1) + "\" and Dim2 \"" + std::string(row.Dim2) + "\" give the row " +
                            std::to_string(shape.count()) + " elements; the INI file writer takes at most " +
                            std::to_string(kMostElementsPerRow) + " elements a row"};
}

Result<void> FileWithinBounds(const IniSize& total) {
    // Either limit alone refuses the pass: few entries with long cells can exceed the bytes.
    if (total.entries <= kMostIniEntries && total.bytes <= kMostIniEntryBytes) return {};
    return Failure{.file = {}, .cause = "the rows would write " + std::to_string(total.entries) + " entries, about " +
                            std::to_string(total.bytes >> 20) + " MiB, into the INI file; the INI file writer takes at most " +
                            std::to_string(kMostIniEntries) + " entries and " + std::to_string(kMostIniEntryBytes >> 30) + " GiB"};
}

}  // namespace colvane
