#include "platform/SystemNames.h"

#include <climits>

#include <windows.h>

namespace colvane {

// The ANSI calls hand names over in the ANSI code page; under code page 949 they are CP949 already.
std::optional<std::string> SystemTextToCp949(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() > INT_MAX) return std::nullopt;
    const UINT ansi = GetACP();
    if (ansi == 949) return std::string(text);
    const int in = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(ansi, MB_ERR_INVALID_CHARS, text.data(), in, nullptr, 0);
    if (wide <= 0) return std::nullopt;
    std::wstring buffer(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(ansi, MB_ERR_INVALID_CHARS, text.data(), in, buffer.data(), wide);
    BOOL usedDefault = FALSE;
    const int need = WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, buffer.data(), wide, nullptr, 0, nullptr, &usedDefault);
    if (need <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<std::size_t>(need), '\0');
    WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, buffer.data(), wide, out.data(), need, nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    return out;
}

}  // namespace colvane
