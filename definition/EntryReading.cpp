#include "definition/EntryReading.h"

namespace colvane {

TypeGroup MethodTypeGroup(std::string_view type) {
    if (type == "int" || type == "long") return TypeGroup::Integer;
    if (type == "float" || type == "double") return TypeGroup::Floating;
    if (type == "bool" || type == "BOOL") return TypeGroup::Boolean;
    if (type == "char") return TypeGroup::Character;
    if (type == "cstring" || type == "AnsiString") return TypeGroup::String;
    return TypeGroup::None;
}

HeaderType HeaderTypeOf(std::string_view type) {
    if (type == "int" || type == "long") return HeaderType::Int;
    if (type == "bool" || type == "BOOL") return HeaderType::Bool;
    if (type == "double" || type == "float") return HeaderType::Double;
    if (type == "AnsiString" || type == "CString") return HeaderType::AnsiOrCString;
    if (type == "char") return HeaderType::Char;
    return HeaderType::None;
}

TypeGroup MethodTypeGroup(std::string_view type, TemplateSet set) {
    if (set == TemplateSet::Mended && type == "CString") return TypeGroup::String;
    return MethodTypeGroup(type);
}

HeaderType HeaderTypeOf(std::string_view type, TemplateSet set) {
    if (set == TemplateSet::Mended && type == "cstring") return HeaderType::AnsiOrCString;
    return HeaderTypeOf(type);
}

std::string_view MemberPrefix(TypeGroup group) {
    switch (group) {
        case TypeGroup::Integer: return "n";
        case TypeGroup::Floating: return "d";
        case TypeGroup::Boolean: return "b";
        case TypeGroup::Character: return "c";
        case TypeGroup::String: return "s";
        case TypeGroup::None: break;
    }
    return "";
}

std::string MemberStem(TypeGroup group, std::string_view key) {
    std::string stem(MemberPrefix(group));
    stem.append(key);
    return stem;
}

bool HeaderHasBound(std::string_view dim) { return dim != "0" && dim != "1"; }

std::string_view HeaderDeclarationStart(std::string_view type, int toolSelect, TemplateSet set) {
    switch (HeaderTypeOf(type, set)) {
        case HeaderType::Int: return "int m_n";
        case HeaderType::Bool: return "bool m_b";
        case HeaderType::Double: return "double m_d";
        case HeaderType::AnsiOrCString: return toolSelect == 0 ? "AnsiString m_s" : "CString m_s";
        case HeaderType::Char: return "char m_c";
        case HeaderType::None: break;
    }
    return "";
}

std::string HeaderDeclaration(std::string_view type, std::string_view key, std::string_view dim1,
                              std::string_view dim2, int toolSelect) {
    std::string declaration(HeaderDeclarationStart(type, toolSelect));
    declaration.append(key);
    for (std::string_view dim : {dim1, dim2}) {
        if (HeaderHasBound(dim)) {
            declaration.push_back('[');
            declaration.append(dim);
            declaration.push_back(']');
        }
    }
    return declaration;
}

Shape MethodShape(std::string_view dim1, std::string_view dim2) {
    if (dim1 == "0" || dim1 == "1") return Shape::Scalar;
    if (dim2 != "0" && dim2 != "1") return Shape::TwoDimensional;
    return Shape::OneDimensional;
}

Shape WriterShape(std::int32_t dim1, std::int32_t dim2) {
    if (dim1 < 2) return Shape::Scalar;
    return dim2 >= 2 ? Shape::TwoDimensional : Shape::OneDimensional;
}

}  // namespace colvane
