#pragma once
// The shared readings of a row: what its type name means to the generated header and to the
// generated methods under each template set, and the two array-size rules. Passes use these
// values; none compares type names or sizes itself.
#include <cstdint>

#include "definition/DefinitionRow.h"
#include "definition/TemplateSet.h"

namespace colvane {

// How the generated ReadIni/SaveIni read and write an entry.
enum class TypeGroup : std::uint8_t { None, Integer, Floating, Boolean, Character, String };

// How the generated header declares an entry.
enum class HeaderType : std::uint8_t { None, Int, Bool, Double, AnsiOrCString, Char };

enum class Shape : std::uint8_t { Scalar, OneDimensional, TwoDimensional };

// The classic templates know "CString" in the header only and "cstring" in the methods only;
// the mended ones read both alike as the string type, in the header and the methods.
TypeGroup MethodTypeGroup(TypeName type, TemplateSet set);
HeaderType HeaderTypeOf(TypeName type, TemplateSet set);

// By text: scalar for a "0"/"1" Dim1; else two-dimensional unless Dim2 is "0"/"1".
inline Shape MethodShape(bool bound1, bool bound2) {
    if (!bound1) return Shape::Scalar;
    return bound2 ? Shape::TwoDimensional : Shape::OneDimensional;
}
inline Shape MethodShape(const DefinitionRow& row) { return MethodShape(row.bound1, row.bound2); }
// By value: scalar for Dim1 < 2; else two-dimensional when Dim2 >= 2.
Shape WriterShape(std::int32_t dim1, std::int32_t dim2);

}  // namespace colvane
