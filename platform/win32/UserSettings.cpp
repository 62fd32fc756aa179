/*
 * Reads and writes named text values under one registry key of the current user. Each call opens
 * the key with just the right it needs and closes it again, so no handle outlives a call. A
 * missing key reads as no value, and the first write creates it.
 */
#include "platform/win32/UserSettings.h"

#include <windows.h>

#include <vector>

namespace colvane::win32 {

namespace {
constexpr const char* kKey = "Software\\Colvane";
}  // namespace

std::optional<std::string> ReadUserSetting(std::string_view name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
    const std::string valueName(name);
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::string> value;
    // The first query passes no buffer and learns only the type and size; any type but REG_SZ
    // yields no value.
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // The extra byte keeps the vector from being empty when the stored size is 0.
        std::vector<char> bytes(size + 1, '\0');
        DWORD got = size;
        if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &got) ==
            ERROR_SUCCESS) {
            std::string text(bytes.data(), got);
            // The stored size counts the terminating NUL when the writer gave it.
            while (!text.empty() && text.back() == '\0') text.pop_back();
            value = text;
        }
    }
    RegCloseKey(key);
    return value;
}

bool WriteUserSetting(std::string_view name, std::string_view value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::string valueName(name);
    const std::string text(value);
    // The size includes the terminating NUL, as REG_SZ expects: "on" is stored as 3 bytes, and
    // ReadUserSetting strips the NUL again.
    const bool written = RegSetValueExA(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return written;
}

}  // namespace colvane::win32
