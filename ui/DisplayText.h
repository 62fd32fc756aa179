#pragma once
// Between the system's byte strings and the window's QStrings: CP949 texts for display,
// OS-encoded paths for labels and messages, and names that must become CP949.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// CP949 bytes for display; undecodable bytes show as U+FFFD.
QString FromCp949(std::string_view cp949);
// Nothing when the text holds a character CP949 cannot represent.
std::optional<std::string> ToCp949(const QString& text);
// A path or part of one, in the operating system's encoding.
QString FromOsPath(std::string_view path);
std::string ToOsPath(const QString& path);
QString FromAscii(std::string_view text);

}  // namespace colvane
