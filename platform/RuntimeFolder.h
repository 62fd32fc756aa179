#pragma once
// A private runtime folder for the window when the session gives none (XDG_RUNTIME_DIR unset),
// so that Qt neither warns nor shares a folder with another user.
#include <optional>
#include <string>

namespace colvane {

// base/colvane-runtime-<uid>, created with mode 0700, or kept when it is already this user's
// own folder of mode 0700; a fresh base/colvane-runtime-XXXXXX when that name is
// taken by anything else (another user's folder, a link). Nothing when no folder can be made.
std::optional<std::string> PrivateRuntimeFolder(const std::string& base);

// Sets XDG_RUNTIME_DIR to PrivateRuntimeFolder($TMPDIR or /tmp) when it is unset or empty.
void ProvideRuntimeFolder();

}  // namespace colvane
