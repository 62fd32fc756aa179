#pragma once
// UTF-16 LE file bytes to UTF-8 and back, for INI files that start with the byte-order mark
// FF FE. A lone surrogate is carried as its own three-byte form, so that any pair of bytes
// comes back as it was.
#include <string>
#include <string_view>

namespace colvane {

inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

bool StartsWithUtf16LeBom(std::string_view bytes);
// `bytes` without the mark; an odd last byte is left out (the caller keeps it).
std::string Utf16LeToUtf8(std::string_view bytes);
// Appends the UTF-16 LE form of `utf8`, which holds whole sequences as Utf16LeToUtf8 makes them.
void AppendUtf8AsUtf16Le(std::string& out, std::string_view utf8);

}  // namespace colvane
