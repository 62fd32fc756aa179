#pragma once
// Names and arguments as the program holds them (UTF-8 on every system: on Windows the wide
// calls' UTF-16 converted), converted to CP949 for generated text. Nothing when CP949 cannot hold one.
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

std::optional<std::string> SystemTextToCp949(std::string_view text);

}  // namespace colvane
