#include "platform/Cp949.h"

#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane {

namespace {
// Code page 949 is named, so the result never depends on the system's ANSI code page.
constexpr UINT kCp949 = 949;

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Windows maps the single bytes 0x80 and 0xFF to characters of their own; they are no CP949
// text elsewhere (iconv refuses them), and the definition checks must say so on both sides.
bool HasStrayHighByte(std::string_view cp949) {
    for (std::size_t i = 0; i < cp949.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp949[i]);
        if (c == 0x80 || c == 0xFF) return true;
        if (IsLeadByte(c)) ++i;  // its trail byte, which the conversion checks
    }
    return false;
}
}  // namespace

std::optional<std::string> Cp949ToUtf8(std::string_view cp949) {
    if (HasStrayHighByte(cp949)) return std::nullopt;
    const auto wide = win32::Widen(kCp949, cp949);
    if (!wide) return std::nullopt;
    return win32::Narrow(CP_UTF8, *wide);
}

std::string Cp949ToUtf8Lossy(std::string_view cp949) {
    if (auto whole = Cp949ToUtf8(cp949)) return *whole;
    // Character by character, so that one bad byte costs one U+FFFD and the rest still reads.
    std::string out;
    std::size_t i = 0;
    while (i < cp949.size()) {
        const auto c = static_cast<unsigned char>(cp949[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (IsLeadByte(c) && i + 1 < cp949.size()) {
            if (auto pair = Cp949ToUtf8(cp949.substr(i, 2))) {
                out += *pair;
                i += 2;
                continue;
            }
        }
        out += "\xEF\xBF\xBD";
        ++i;
    }
    return out;
}

std::optional<std::string> Utf8ToCp949(std::string_view utf8) {
    const auto wide = win32::Widen(CP_UTF8, utf8);
    if (!wide) return std::nullopt;
    auto bytes = win32::Narrow(kCp949, *wide);
    if (bytes && HasStrayHighByte(*bytes)) return std::nullopt;
    return bytes;
}

}  // namespace colvane
