#pragma once
// Shared by the Win32 side of platform/: the system's message for an error code, and
// conversions between a code page and UTF-16.
#include <optional>
#include <string>
#include <string_view>

namespace colvane::win32 {

// FormatMessageA's text, without its trailing line end; the code in hex when there is none.
std::string ErrorText(unsigned long code);

// Nothing for bytes that are not text in the code page.
std::optional<std::wstring> Widen(unsigned codePage, std::string_view bytes);
// Nothing when a character has no form in the code page, rather than a default character.
std::optional<std::string> Narrow(unsigned codePage, std::wstring_view wide);

}  // namespace colvane::win32
