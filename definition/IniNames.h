#pragma once
// How INI section and key names compare: a property of the names, shared by the definition
// check and the INI storage.
#include <string>
#include <string_view>

namespace colvane {

inline bool IsCp949LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline unsigned char FoldAsciiByte(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Appends `name` folded as the profile functions compare section and key names: ASCII letters
// folded, a CP949 lead byte (0x81..0xFE) and its trail byte kept together and never folded.
void AppendFoldedIniName(std::string& out, std::string_view name);
// Whether the two names fold alike, without building either.
bool IniNamesEqual(std::string_view a, std::string_view b);

}  // namespace colvane
