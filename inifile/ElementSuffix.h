#pragma once
// How the INI file writer names array elements: Key + "_<i>" or Key + "_<i>_<j>". Validation
// and the definition read from a file find elements by this one spelling.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace colvane {

// Appends "_<i>", or "_<i>_<j>" when `j` is given.
inline void AppendElementSuffix(std::string& out, std::size_t i, std::optional<std::size_t> j = std::nullopt) {
    char digits[24];
    out.push_back('_');
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, i).ptr - digits));
    if (!j) return;
    out.push_back('_');
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, *j).ptr - digits));
}

inline std::string ElementSuffix(std::size_t i, std::optional<std::size_t> j = std::nullopt) {
    std::string out;
    AppendElementSuffix(out, i, j);
    return out;
}

}  // namespace colvane
