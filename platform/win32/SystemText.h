#pragma once
// Shared by the Win32 side of platform/: the system's message for an error code, and
// conversions between a code page and UTF-16. Paths and texts are UTF-8 on this side, as on
// POSIX; every system call takes them as UTF-16 (the wide calls), so any name works whatever
// the ANSI code page is.
#include <optional>
#include <string>
#include <string_view>

namespace colvane::win32 {

// The system's message in UTF-8, without its trailing line end; the code in hex when there is none.
std::string ErrorText(unsigned long code);

// A UTF-8 path for the wide calls; bytes that are no UTF-8 become U+FFFD (no file has that name).
std::wstring WidePath(std::string_view utf8);
// A name the wide calls gave, in UTF-8.
std::string Utf8Name(std::wstring_view wide);

// Nothing for bytes that are not text in the code page.
std::optional<std::wstring> Widen(unsigned codePage, std::string_view bytes);
// Nothing when a character has no form in the code page, rather than a default character.
std::optional<std::string> Narrow(unsigned codePage, std::wstring_view wide);

// The owner of the file or folder at `path` (a reparse point itself, not what it names), as a
// SID string ("S-1-5-21-..."); empty when the system does not tell.
std::string OwnerOf(std::string_view utf8Path);
// The SID string of the user this process runs as.
std::string ThisUser();

}  // namespace colvane::win32
