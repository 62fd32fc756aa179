#include "inisyntax/IniNames.h"

namespace colvane {

std::string UnfindableKeyReason(std::string_view key) {
    // Built only for a key it refuses: the writer asks for every row.
    const auto quoted = [key] { return "Key \"" + std::string(key) + "\""; };
    std::size_t first = 0;
    while (first < key.size() && IsIniBlank(key[first])) ++first;
    if (first < key.size() && (key[first] == ';' || key[first] == '[')) {
        return quoted() + " starts with \"" + key[first] + "\", which makes its INI line a " +
               (key[first] == '[' ? "section header" : "comment");
    }
    if (key.find('=') != std::string_view::npos) return quoted() + " holds \"=\", which ends a key in the INI file";
    return {};
}

bool IniNamesEqual(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so equal names have equal sizes.
    if (a.size() != b.size()) return false;
    // ASCII bytes fold alone; the pairs' rules start at the first byte above 0x7F.
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        if (x >= 0x80) break;
        if (FoldAsciiByte(x) != FoldAsciiByte(static_cast<unsigned char>(b[i]))) return false;
    }
    bool trail = false;
    for (; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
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
    // Names are mostly ASCII, whose bytes fold alone: the pair tracking starts at the first
    // byte above 0x7F, which is no trail since everything before it stands alone.
    std::size_t i = 0;
    for (; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x80) break;
        state = NameHashStep(state, FoldAsciiByte(byte));
    }
    ForEachFoldedByte(name.substr(i), [&](unsigned char byte) { state = NameHashStep(state, byte); });
    return state;
}

}  // namespace colvane
