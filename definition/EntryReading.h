#pragma once
// The shared readings of a row: type names, member stems and the three array-size rules.
// Generators use these values; none compares type names or sizes itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "definition/DefinitionRow.h"
#include "state/WorkingState.h"

namespace colvane {

// Type groups of the ReadIni/SaveIni generators, tested in this order.
enum class TypeGroup : std::uint8_t { None, Integer, Floating, Boolean, Character, String };

// Declaration kinds of the header generator.
enum class HeaderType : std::uint8_t { None, Int, Bool, Double, AnsiOrCString, Char };

enum class Shape : std::uint8_t { Scalar, OneDimensional, TwoDimensional };

TypeGroup MethodTypeGroup(std::string_view type);
HeaderType HeaderTypeOf(std::string_view type);
// The mended templates read "cstring" and "CString" alike as the string type, in the header and the methods.
TypeGroup MethodTypeGroup(std::string_view type, TemplateSet set);
HeaderType HeaderTypeOf(std::string_view type, TemplateSet set);

// "n", "d", "b", "c", "s", or "" for TypeGroup::None.
std::string_view MemberPrefix(TypeGroup group);
// Prefix + Key: the name after "m_" in the generated methods.
std::string MemberStem(TypeGroup group, std::string_view key);

// "int m_n", "AnsiString m_s", ... or "" for HeaderType::None: what a declaration puts before Key.
std::string_view HeaderDeclarationStart(std::string_view type, int toolSelect, TemplateSet set = TemplateSet::Classic);
// "int m_nPort", "AnsiString m_sName[3]", "Mode" ...; toolSelect 0 is VCL, anything else MFC.
std::string HeaderDeclaration(std::string_view type, std::string_view key, std::string_view dim1,
                              std::string_view dim2, int toolSelect);
// Whether the header appends "[" + dim + "]" for this text (anything but "0" and "1").
bool HeaderHasBound(std::string_view dim);

// By text: scalar for "0"/"1" Dim1; else two-dimensional unless Dim2 is "0"/"1".
Shape MethodShape(std::string_view dim1, std::string_view dim2);
// By value: scalar for Dim1 < 2; else two-dimensional when Dim2 >= 2.
Shape WriterShape(std::int32_t dim1, std::int32_t dim2);

}  // namespace colvane
