#pragma once
// Conversions between the system's CP949 byte strings and UTF-8, for display and for names
// that must go into generated text. No Qt: the command line uses them too.
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// Nothing when the text holds bytes that are not CP949.
std::optional<std::string> Cp949ToUtf8(std::string_view cp949);
// Undecodable bytes become U+FFFD; for messages and log display.
std::string Cp949ToUtf8Lossy(std::string_view cp949);
// Nothing when the text holds a character CP949 cannot represent.
std::optional<std::string> Utf8ToCp949(std::string_view utf8);

}  // namespace colvane
