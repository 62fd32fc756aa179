/*
 * Judges whether a key can be read back from an INI file, and compares, folds and hashes section
 * and key names. Folding and hashing share ForEachFoldedByte, while IniNamesEqual walks both names
 * itself. The two must stay in step, or names that compare equal could hash differently.
 */
#include "definition/IniNames.h"

namespace colvane {

std::string UnfindableKeyReason(std::string_view key) {
    const std::string quoted = "Key \"" + std::string(key) + "\"";
    std::size_t first = 0;
    while (first < key.size() && IsIniBlank(key[first])) ++first;
    // Leading blanks are skipped first, so " ;a" is refused just like ";a".
    if (first < key.size() && (key[first] == ';' || key[first] == '[')) {
        return quoted + " starts with \"" + key[first] + "\", which makes its INI line a " +
               (key[first] == '[' ? "section header" : "comment");
    }
    if (key.find('=') != std::string_view::npos) return quoted + " holds \"=\", which ends a key in the INI file";
    return {};
}

bool IniNamesEqual(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so equal names have equal sizes.
    if (a.size() != b.size()) return false;
    bool trail = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // A trail byte can have the value of an ASCII letter: 0x81 0x41 and 0x81 0x61 are
        // different characters, so both bytes of a pair must match exactly.
        if (trail || IsCp949LeadByte(x)) {
            if (x != y) return false;
            trail = !trail;
            continue;
        }
        if (FoldAsciiByte(x) != FoldAsciiByte(y)) return false;
    }
    return true;
}

void AppendFoldedIniName(std::string& out, std::string_view name) {
    out.reserve(out.size() + name.size());
    ForEachFoldedByte(name, [&](unsigned char byte) { out.push_back(static_cast<char>(byte)); });
}

std::uint64_t FoldedNameHash(std::string_view name, std::uint64_t state) {
    ForEachFoldedByte(name, [&](unsigned char byte) { state = NameHashStep(state, byte); });
    return state;
}

}  // namespace colvane
