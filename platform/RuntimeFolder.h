#pragma once
// A private runtime folder for the window when the session gives none (XDG_RUNTIME_DIR unset),
// so that Qt neither warns nor shares a folder with another user.
#include <optional>
#include <string>
#include <utility>

namespace colvane {

// base/colvane-runtime-<uid>, created with mode 0700, or kept when it is already this user's
// own folder of mode 0700; a fresh base/colvane-runtime-XXXXXX when that name is
// taken by anything else (another user's folder, a link). Nothing when no folder can be made.
std::optional<std::string> PrivateRuntimeFolder(const std::string& base);

// The folder ProvideRuntimeFolder set: removed when this goes, if it is empty then.
class ProvidedRuntimeFolder {
public:
    explicit ProvidedRuntimeFolder(std::string path = {}) : path_(std::move(path)) {}
    ~ProvidedRuntimeFolder();
    ProvidedRuntimeFolder(ProvidedRuntimeFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    ProvidedRuntimeFolder(const ProvidedRuntimeFolder&) = delete;
    ProvidedRuntimeFolder& operator=(const ProvidedRuntimeFolder&) = delete;
    ProvidedRuntimeFolder& operator=(ProvidedRuntimeFolder&&) = delete;

private:
    std::string path_;
};

// Sets XDG_RUNTIME_DIR to PrivateRuntimeFolder($TMPDIR or /tmp) when it is unset or empty.
[[nodiscard]] ProvidedRuntimeFolder ProvideRuntimeFolder();

}  // namespace colvane
