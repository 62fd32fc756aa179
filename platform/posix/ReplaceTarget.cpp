#include "platform/ReplaceTarget.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "platform/WholeFile.h"

namespace colvane {

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.file = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.links = static_cast<std::uint64_t>(st.st_nlink);
    return stamp;
}

Result<void> MayReplace(const std::string& path) {
    struct stat st {};
    // Missing, a link that names a file not made yet (the replace makes it), or out of reach
    // (the read or the replace that follows names the cause).
    if (stat(path.c_str(), &st) != 0) return {};
    // A FIFO or a device would hang or never end when read, and a rename would drop it.
    if (S_ISDIR(st.st_mode)) return Failure{.file = path, .cause = std::strerror(EISDIR), .kind = FailureKind::Write};
    if (!S_ISREG(st.st_mode)) return Failure{.file = path, .cause = "not a regular file", .kind = FailureKind::Write};
    // A rename needs only the folder's permission: the file's own bits are what protects it.
    if (WriteAccessAt(path) == WriteAccess::ReadOnlyFile) return Failure{.file = path, .cause = std::strerror(EACCES), .kind = FailureKind::Write};
    return {};
}

}  // namespace colvane
