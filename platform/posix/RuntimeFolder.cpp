#include "platform/RuntimeFolder.h"

#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace colvane {

namespace {

// Only a real folder of ours that was never open to others may hold the session's sockets.
bool OwnPrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 0777) == 0700;
}

}  // namespace

std::optional<std::string> PrivateRuntimeFolder(const std::string& base) {
    const std::string named = base + "/colvane-runtime-" + std::to_string(geteuid());
    // The umask may have cut the owner's bits of a folder just made; nobody else had it.
    if (mkdir(named.c_str(), 0700) == 0 && chmod(named.c_str(), 0700) == 0) return named;
    if (OwnPrivateFolder(named)) return named;
    std::string pattern = base + "/colvane-runtime-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return std::nullopt;
    return std::string(buffer.data());
}

ProvidedRuntimeFolder ProvideRuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return ProvidedRuntimeFolder();
    const char* temp = std::getenv("TMPDIR");
    const std::string base = temp != nullptr && *temp != '\0' ? temp : "/tmp";
    const std::optional<std::string> folder = PrivateRuntimeFolder(base);
    if (!folder) return ProvidedRuntimeFolder();
    setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
    return ProvidedRuntimeFolder(*folder);
}

// rmdir takes only an empty folder: one another run of the window still uses is left.
ProvidedRuntimeFolder::~ProvidedRuntimeFolder() {
    if (!path_.empty()) rmdir(path_.c_str());
}

}  // namespace colvane
