#pragma once
// The three flavours of generated code, from the tool and INI function selections.
namespace colvane {

enum class Flavour { TIniFile, VclProfile, Mfc };

// TIniFile for tool 0 with INI function 1, VCL profile for tool 0 with 0, MFC otherwise.
inline Flavour FlavourOf(int toolSelect, int iniFunction) {
    if (toolSelect == 0 && iniFunction == 1) return Flavour::TIniFile;
    if (toolSelect == 0 && iniFunction == 0) return Flavour::VclProfile;
    return Flavour::Mfc;
}

// The lines that differ only between VCL and MFC follow the tool alone.
inline bool IsVclTool(int toolSelect) { return toolSelect == 0; }

}  // namespace colvane
