#include "platform/RuntimeFolder.h"

namespace colvane {

// Windows gives every session its own folders; Qt asks for no runtime folder there.
std::optional<std::string> PrivateRuntimeFolder(const std::string&) { return std::nullopt; }

void ProvideRuntimeFolder() {}

}  // namespace colvane
