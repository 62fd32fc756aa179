/*
 * Answers the questions that turn a template table and a definition row into text: whether a line
 * is written for a flavour and template set, and how a member's name and declaration begin. The
 * functions are pure and keep no state.
 */
#include "codegen/MethodTemplates.h"

#include "definition/Flavour.h"

namespace colvane {

// The selections overlap: a Profile line goes to VclProfile and Mfc alike, so one line can serve
// two flavours.
bool LineApplies(When when, Flavour flavour) {
    switch (when) {
        case When::Always: return true;
        case When::TIniFile: return flavour == Flavour::TIniFile;
        case When::VclProfile: return flavour == Flavour::VclProfile;
        case When::Mfc: return flavour == Flavour::Mfc;
        case When::Profile: return flavour != Flavour::TIniFile;
        case When::VclTool: return IsVcl(flavour);
        case When::MfcTool: return !IsVcl(flavour);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

bool InTemplateSet(InSet lineSet, TemplateSet set) {
    switch (lineSet) {
        case InSet::Both: return true;
        case InSet::Classic: return set == TemplateSet::Classic;
        case InSet::Mended: return set == TemplateSet::Mended;
    }
    return false;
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

// The letter after "m_" must match MemberPrefix for the same kind of type, or the methods would
// use members that the header does not declare. Only strings depend on flavour and set.
std::string_view HeaderDeclarationStart(HeaderType type, Flavour flavour, TemplateSet set) {
    switch (type) {
        case HeaderType::Int: return "int m_n";
        case HeaderType::Bool: return "bool m_b";
        case HeaderType::Double: return "double m_d";
        case HeaderType::AnsiOrCString:
            if (!IsVcl(flavour)) return "CString m_s";
            return set == TemplateSet::Mended ? "String m_s" : "AnsiString m_s";
        case HeaderType::Char: return "char m_c";
        case HeaderType::None: break;
    }
    return "";
}

}  // namespace colvane
