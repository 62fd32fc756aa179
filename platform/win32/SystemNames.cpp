#include "platform/SystemNames.h"

#include "platform/Cp949.h"

namespace colvane {

// Names and arguments reach us in UTF-8 (from the wide calls), as on POSIX.
std::optional<std::string> SystemTextToCp949(std::string_view text) { return Utf8ToCp949(text); }

}  // namespace colvane
