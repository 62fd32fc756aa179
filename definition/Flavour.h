#pragma once
// The three flavours of generated code, from the tool and INI function selections.
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace colvane {

enum class Flavour { TIniFile, VclProfile, Mfc };

// TIniFile for tool 0 with INI function 1, VCL profile for tool 0 with 0, MFC otherwise.
inline Flavour FlavourOf(int toolSelect, int iniFunction) {
    if (toolSelect == 0 && iniFunction == 1) return Flavour::TIniFile;
    if (toolSelect == 0 && iniFunction == 0) return Flavour::VclProfile;
    return Flavour::Mfc;
}

// The lines that differ only between VCL and MFC follow the tool alone.
inline bool IsVcl(Flavour flavour) { return flavour != Flavour::Mfc; }

// "T" for VCL, "C" for MFC: the class name's prefix.
inline std::string_view ClassPrefix(Flavour flavour) { return IsVcl(flavour) ? "T" : "C"; }

// The generators' log lines: the prefixed class name (TConfig, CConfig), then the text.
inline std::string ClassLogLine(Flavour flavour, std::string_view className, std::string_view text) {
    return JoinedLine(JoinedLine(ClassPrefix(flavour), className), text);
}

}  // namespace colvane
