#pragma once
// The user's own settings of the window, kept as text values under HKCU\Software\Colvane.
#include <optional>
#include <string>
#include <string_view>

namespace colvane::win32 {

// Nothing when the value is missing or not text. Names and values are ASCII.
std::optional<std::string> ReadUserSetting(std::string_view name);
// False when the registry refused the write.
bool WriteUserSetting(std::string_view name, std::string_view value);

}  // namespace colvane::win32
