#include "codegen/MethodTemplates.h"

#include "codegen/Flavour.h"

namespace colvane {

bool LineApplies(When when, int toolSelect, int iniFunction) {
    const Flavour flavour = FlavourOf(toolSelect, iniFunction);
    switch (when) {
        case When::Always: return true;
        case When::TIniFile: return flavour == Flavour::TIniFile;
        case When::VclProfile: return flavour == Flavour::VclProfile;
        case When::MfcOtherwise: return flavour == Flavour::Mfc;
        case When::Profile: return flavour != Flavour::TIniFile;
        case When::VclTool: return IsVclTool(toolSelect);
        case When::MfcTool: return toolSelect == 1;
    }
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

}  // namespace colvane
