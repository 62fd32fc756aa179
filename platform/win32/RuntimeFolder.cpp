#include "platform/RuntimeFolder.h"

namespace colvane {

// Windows gives every session its own folders; Qt asks for no runtime folder there.
std::optional<std::string> PrivateRuntimeFolder(const std::string&) { return std::nullopt; }

ProvidedRuntimeFolder ProvideRuntimeFolder() { return ProvidedRuntimeFolder(); }

ProvidedRuntimeFolder::~ProvidedRuntimeFolder() = default;

}  // namespace colvane
