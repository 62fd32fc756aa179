#include "platform/SystemNames.h"

#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane {

// The ANSI calls hand names over in the ANSI code page; under code page 949 they are CP949 already.
std::optional<std::string> SystemTextToCp949(std::string_view text) {
    const UINT ansi = GetACP();
    if (ansi == 949) return std::string(text);
    const std::optional<std::wstring> wide = win32::Widen(ansi, text);
    if (!wide) return std::nullopt;
    return win32::Narrow(949, *wide);
}

std::string SystemTextToUtf8(std::string_view text) {
    const std::optional<std::wstring> wide = win32::Widen(GetACP(), text);
    if (!wide) return std::string(text);
    return win32::Narrow(CP_UTF8, *wide).value_or(std::string(text));
}

}  // namespace colvane
