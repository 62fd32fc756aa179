/*
 * Reads section names and keys back into the parts and elements that the layout gives them.
 * ReadElementName splits a key into a stem and indices, and ElementShape::ElementOf then turns
 * those indices into an element number for one row's sizes. CompanionOf does the same for section
 * names, comparing them folded.
 */
#include "inifile/IniLayout.h"

#include "definition/IntegerConversion.h"
#include "inisyntax/IniNames.h"

namespace colvane {

namespace {

// 1 to 10 decimal digits.
bool ParseIndex(std::string_view digits, std::size_t& value) {
    // The length is checked first, so a long run of digits cannot wrap a 64-bit value.
    if (digits.empty() || digits.size() > 10) return false;
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

// Needs a non-empty run, which ParseIndex has ensured: "0" passes, "07" does not.
bool Canonical(std::string_view digits) { return digits.size() == 1 || digits[0] != '0'; }

}  // namespace

std::string_view PartSuffix(IniPart part) {
    switch (part) {
        case IniPart::Value: return "";
        case IniPart::Explain: return "_EXPLAIN";
        case IniPart::Division: return "_DIVISION";
    }
    return "";
}

std::optional<std::pair<std::string_view, IniPart>> CompanionOf(std::string_view section) {
    // Folded whole: whether a byte of the suffix is a trail byte depends on the bytes before it.
    std::string folded;
    AppendFoldedIniName(folded, section);
    // Value is left out because its empty suffix would match every name.
    for (const IniPart part : {IniPart::Explain, IniPart::Division}) {
        std::string suffix;
        AppendFoldedIniName(suffix, PartSuffix(part));
        if (folded.size() >= suffix.size() && folded.compare(folded.size() - suffix.size(), suffix.size(), suffix) == 0)
            return std::pair{section.substr(0, section.size() - suffix.size()), part};
    }
    return std::nullopt;
}

std::optional<ElementName> ReadElementName(std::string_view key, std::size_t indices) {
    ElementName name;
    name.indices = indices;
    const std::size_t last = key.rfind('_');
    if (last == std::string_view::npos || !ParseIndex(key.substr(last + 1), name.j)) return std::nullopt;
    name.canonical = Canonical(key.substr(last + 1));
    name.stem = key.substr(0, last);
    if (indices == 1) return name;
    // For "Pos_2_13" with two indices, j is 13, i is 2 and the stem is "Pos". A key whose last
    // underscore is its first byte has no room for another index, and last - 1 would wrap.
    const std::size_t before = last == 0 ? std::string_view::npos : key.rfind('_', last - 1);
    if (before == std::string_view::npos) return std::nullopt;
    const std::string_view digits = key.substr(before + 1, last - before - 1);
    if (!ParseIndex(digits, name.i)) return std::nullopt;
    name.canonical = name.canonical && Canonical(digits);
    name.stem = key.substr(0, before);
    return name;
}

ElementShape ElementShape::Of(const DefinitionRow& row) {
    // Both sizes must convert, since the results are dereferenced unchecked.
    return ElementShape(*TryConvertToInt(row.Dim1), *TryConvertToInt(row.Dim2));
}

std::optional<std::uint64_t> ElementShape::ElementOf(const ElementName& name) const {
    if (name.indices != indices() || !name.canonical) return std::nullopt;
    if (shape_ == Shape::OneDimensional && name.j < dim1_) return name.j;
    // Row-major, the inverse of AppendSuffix: with sizes 3 and 4, "_2_1" is element 2 * 4 + 1 = 9.
    if (shape_ == Shape::TwoDimensional && name.i < dim1_ && name.j < dim2_) return std::uint64_t{name.i} * dim2_ + name.j;
    return std::nullopt;
}

}  // namespace colvane
