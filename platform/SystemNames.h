#pragma once
// Names and arguments as the operating system hands them over (UTF-8 on POSIX, the ANSI code
// page on Windows), converted to CP949 for generated text. Nothing when CP949 cannot hold one.
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

std::optional<std::string> SystemTextToCp949(std::string_view text);
// The same text in UTF-8, for display (paths and system messages in warning boxes).
std::string SystemTextToUtf8(std::string_view text);

}  // namespace colvane
