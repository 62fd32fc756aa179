/*
 * Maps a row's type name and array sizes to the categories the generators branch on. The template
 * set matters only for the two CString spellings, and a type without a reading gives None rather
 * than an error.
 */
#include "definition/EntryReading.h"

namespace colvane {

TypeGroup MethodTypeGroup(TypeName type, TemplateSet set) {
    switch (type) {
        case TypeName::IntOrLong: return TypeGroup::Integer;
        case TypeName::FloatOrDouble: return TypeGroup::Floating;
        case TypeName::BoolOrBOOL: return TypeGroup::Boolean;
        case TypeName::Char: return TypeGroup::Character;
        case TypeName::AnsiString:
        case TypeName::LowerCstring: return TypeGroup::String;
        case TypeName::CString: return set == TemplateSet::Mended ? TypeGroup::String : TypeGroup::None;
        case TypeName::Unknown: break;
    }
    return TypeGroup::None;
}

HeaderType HeaderTypeOf(TypeName type, TemplateSet set) {
    switch (type) {
        case TypeName::IntOrLong: return HeaderType::Int;
        case TypeName::BoolOrBOOL: return HeaderType::Bool;
        case TypeName::FloatOrDouble: return HeaderType::Double;
        case TypeName::AnsiString:
        case TypeName::CString: return HeaderType::AnsiOrCString;
        case TypeName::Char: return HeaderType::Char;
        case TypeName::LowerCstring: return set == TemplateSet::Mended ? HeaderType::AnsiOrCString : HeaderType::None;
        case TypeName::Unknown: break;
    }
    return HeaderType::None;
}

// Dim1 decides first, so (1, 5) is scalar, (3, 0) one-dimensional and (3, 2) two-dimensional. Zero
// and negative sizes count as no array here, whereas MethodShape takes the text "-1" as a bound.
Shape WriterShape(std::int32_t dim1, std::int32_t dim2) {
    if (dim1 < 2) return Shape::Scalar;
    return dim2 >= 2 ? Shape::TwoDimensional : Shape::OneDimensional;
}

}  // namespace colvane
