#pragma once
// The shared readings of a row: what its type name means to the header and to the methods,
// and the two array-size rules. Passes use these values; none compares type names or sizes itself.
#include <cstdint>

#include "definition/DefinitionRow.h"

namespace colvane {

// Type groups of the ReadIni/SaveIni generators.
enum class TypeGroup : std::uint8_t { None, Integer, Floating, Boolean, Character, String };

// Declaration kinds of the header generator.
enum class HeaderType : std::uint8_t { None, Int, Bool, Double, AnsiOrCString, Char };

enum class Shape : std::uint8_t { Scalar, OneDimensional, TwoDimensional };

// As the classic templates read them: "CString" is the header's only, "cstring" the methods' only.
TypeGroup MethodTypeGroup(TypeName type);
HeaderType HeaderTypeOf(TypeName type);

// By text: scalar for a "0"/"1" Dim1; else two-dimensional unless Dim2 is "0"/"1".
inline Shape MethodShape(bool bound1, bool bound2) {
    if (!bound1) return Shape::Scalar;
    return bound2 ? Shape::TwoDimensional : Shape::OneDimensional;
}
inline Shape MethodShape(const DefinitionRow& row) { return MethodShape(row.bound1, row.bound2); }
// By value: scalar for Dim1 < 2; else two-dimensional when Dim2 >= 2.
Shape WriterShape(std::int32_t dim1, std::int32_t dim2);

}  // namespace colvane
