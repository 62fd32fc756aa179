#pragma once
// The system's message for a Win32 error code, shared by the Win32 side of platform/.
#include <string>

namespace colvane::win32 {

// FormatMessageA's text, without its trailing line end; the code in hex when there is none.
std::string ErrorText(unsigned long code);

}  // namespace colvane::win32
