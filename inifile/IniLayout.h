#pragma once
// The INI file the writer makes from a definition, as a view: for each row the keys of its
// elements (Key, Key_i, Key_i_j) and for each element its entries, the default in the row's
// section and, unless left out, the comment and the type name in the companion sections
// Section_EXPLAIN and Section_DIVISION. The writer, the check of a file against its
// definition and the definition read from a file all take the file's shape from here. It is
// computed as it is walked: a row's shape is three numbers, and no element is ever held.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "definition/Definition.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"

namespace colvane {

// The sections a row writes into, in the order the writer fills them.
enum class IniPart : std::uint8_t { Value, Explain, Division };
inline constexpr IniPart kIniParts[] = {IniPart::Value, IniPart::Explain, IniPart::Division};

// Whether the comment and type-name companions are written beside each section.
enum class Companions : std::uint8_t { Written, Left };

// What a part adds to the row's section: "", "_EXPLAIN" or "_DIVISION".
std::string_view PartSuffix(IniPart part);
inline std::string PartSection(std::string_view section, IniPart part) {
    return std::string(section).append(PartSuffix(part));
}
// The section a companion's name stands beside, and which companion it is, when the name
// ends in a companion's suffix as the reader folds names ("Serial_explain" too; "_EXPLAIN" is
// the companion of section "", the lines before the first header); CP949 names.
std::optional<std::pair<std::string_view, IniPart>> CompanionOf(std::string_view section);

// Appends "_<i>", or "_<i>_<j>" when `j` is given: the writer's element suffix, decimal
// without leading zeros.
inline void AppendElementSuffix(std::string& out, std::size_t i, std::optional<std::size_t> j = std::nullopt) {
    char digits[24];
    out.push_back('_');
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, i).ptr - digits));
    if (!j) return;
    out.push_back('_');
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, *j).ptr - digits));
}
inline std::string ElementSuffix(std::size_t i, std::optional<std::size_t> j = std::nullopt) {
    std::string out;
    AppendElementSuffix(out, i, j);
    return out;
}

// A key read as an element's name: its stem and its last one or two "_<digits>" indices (at
// most ten digits each). `canonical` when the writer spells the indices so (no leading zero).
struct ElementName {
    std::string_view stem;
    std::size_t indices = 1;
    std::size_t i = 0;  // the first of two indices
    std::size_t j = 0;  // the last index
    bool canonical = true;
};
std::optional<ElementName> ReadElementName(std::string_view key, std::size_t indices);

// A row's elements as the writer lays them out, from its converted Dim1 and Dim2.
class ElementShape {
public:
    ElementShape() = default;
    ElementShape(std::int32_t dim1, std::int32_t dim2) : shape_(WriterShape(dim1, dim2)) {
        if (shape_ != Shape::Scalar) dim1_ = static_cast<std::uint32_t>(dim1);
        if (shape_ == Shape::TwoDimensional) dim2_ = static_cast<std::uint32_t>(dim2);
    }
    // The sizes of a row the writer writes: both convert.
    static ElementShape Of(const DefinitionRow& row);

    Shape shape() const { return shape_; }
    std::size_t dim1() const { return dim1_; }  // 1 for a scalar
    std::size_t dim2() const { return dim2_; }  // 1 unless two-dimensional
    std::uint64_t count() const { return std::uint64_t{dim1_} * dim2_; }

    // The suffix of element `n`, counted in writing order (row-major).
    void AppendSuffix(std::string& out, std::uint64_t n) const {
        switch (shape_) {
            case Shape::Scalar: return;
            case Shape::OneDimensional: AppendElementSuffix(out, static_cast<std::size_t>(n)); return;
            case Shape::TwoDimensional:
                AppendElementSuffix(out, static_cast<std::size_t>(n / dim2_), static_cast<std::size_t>(n % dim2_));
                return;
        }
    }
    std::string Suffix(std::uint64_t n) const {
        std::string out;
        AppendSuffix(out, n);
        return out;
    }
    // The element a name with this shape's number of indices names, within the sizes.
    std::optional<std::uint64_t> ElementOf(const ElementName& name) const;
    // How many indices the shape's keys carry: 0, 1 or 2.
    std::size_t indices() const { return static_cast<std::size_t>(shape_); }

private:
    Shape shape_ = Shape::Scalar;
    std::uint32_t dim1_ = 1;
    std::uint32_t dim2_ = 1;
};

// The entries of rows in the order the writer writes them: part by part (the row's three
// sections differ, so the file comes out as element by element would leave it), each part's
// elements in order. The buffers are kept from row to row.
class IniEntryWalk {
public:
    explicit IniEntryWalk(Companions companions) : companions_(companions) {}

    // visit(part, section, key, value) for each entry of `row`, until a visit that returns a
    // bool returns false; false then.
    template <class Visit>
    bool Row(const DefinitionRow& row, const ElementShape& shape, Visit&& visit) {
        const auto go = [&](IniPart part, std::string_view section, std::string_view key, std::string_view value) {
            if constexpr (std::is_same_v<decltype(visit(part, section, key, value)), bool>) {
                return visit(part, section, key, value);
            } else {
                visit(part, section, key, value);
                return true;
            }
        };
        if (companions_ == Companions::Written) {
            explainSection_.assign(row.Section).append(PartSuffix(IniPart::Explain));
            divisionSection_.assign(row.Section).append(PartSuffix(IniPart::Division));
        }
        for (const IniPart part : kIniParts) {
            if (part != IniPart::Value && companions_ == Companions::Left) break;
            const std::string_view section = part == IniPart::Value     ? row.Section
                                             : part == IniPart::Explain ? std::string_view(explainSection_)
                                                                        : std::string_view(divisionSection_);
            const std::string_view same = part == IniPart::Value ? row.Default : row.Type;
            if (shape.shape() == Shape::Scalar) {
                // The row's own cells, with no copy.
                if (!go(part, section, row.Key, part == IniPart::Explain ? row.Explain : same)) return false;
                continue;
            }
            key_.assign(row.Key);
            if (part == IniPart::Explain) explain_.assign(row.Explain);
            for (std::uint64_t n = 0; n < shape.count(); ++n) {
                // The suffix goes straight after the key (and the comment) already in the buffers.
                key_.resize(row.Key.size());
                shape.AppendSuffix(key_, n);
                if (part != IniPart::Explain) {
                    if (!go(part, section, std::string_view(key_), same)) return false;
                    continue;
                }
                explain_.resize(row.Explain.size());
                explain_.append(std::string_view(key_).substr(row.Key.size()));
                if (!go(part, section, std::string_view(key_), std::string_view(explain_))) return false;
            }
        }
        return true;
    }

    // The entries a row of this shape writes.
    std::uint64_t EntriesOf(const ElementShape& shape) const {
        return (companions_ == Companions::Written ? 3 : 1) * shape.count();
    }

private:
    Companions companions_;
    std::string explainSection_, divisionSection_, key_, explain_;
};

// The rows a definition writes: those before the first size the writer rejects, in file order.
class IniLayout {
public:
    IniLayout(const Definition& definition, Companions companions) : definition_(definition), companions_(companions) {}

    Companions companions() const { return companions_; }
    // The rows the writer writes; the pass stops at the comma of the first size it rejects.
    std::size_t rowCount() const {
        const std::vector<SizeFailure>& rejected = definition_.sizeFailures();
        return rejected.empty() ? definition_.rowCount() : rejected.front().rowsBefore;
    }
    // The parts each section of the definition stands in the file with: the value, and the companions unless left out.
    std::size_t partCount() const { return companions_ == Companions::Written ? 3 : 1; }

    // f(row, shape) for each row written, in file order, until an f that returns a bool
    // returns false; the row's views last until f returns.
    template <class F>
    void ForEachRow(F&& f) const {
        RowReader reader(definition_);
        for (std::size_t i = 0, rows = rowCount(); i < rows; ++i) {
            const DefinitionRow& row = reader.Read(i);
            if constexpr (std::is_same_v<decltype(f(row, ElementShape())), bool>) {
                if (!f(row, ElementShape::Of(row))) return;
            } else {
                f(row, ElementShape::Of(row));
            }
        }
    }

private:
    const Definition& definition_;
    Companions companions_;
};

}  // namespace colvane
