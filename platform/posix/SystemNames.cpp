#include "platform/SystemNames.h"

#include "platform/Cp949.h"

namespace colvane {

// File names and arguments are UTF-8 here, as the locales the tool runs under are.
std::optional<std::string> SystemTextToCp949(std::string_view text) { return Utf8ToCp949(text); }

}  // namespace colvane
