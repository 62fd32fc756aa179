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

// The blanks the platform's INI reader trims around names, values and headers.
inline bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

// Why the INI reader could never find this key again once written (its line would read as a
// comment or a header, or the key would end early), or empty when it can. CP949 text.
std::string UnfindableKeyReason(std::string_view key);

// Appends `name` folded as the profile functions compare section and key names: ASCII letters
// folded, a CP949 lead byte (0x81..0xFE) and its trail byte kept together and never folded.
void AppendFoldedIniName(std::string& out, std::string_view name);
// Whether the two names fold alike, without building either.
bool IniNamesEqual(std::string_view a, std::string_view b);

}  // namespace colvane
