#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathParts.h"
#include "platform/ReadFault.h"

namespace colvane {

PathKind KindOfPath(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

namespace {

// The write bit that applies to this user, as the owner, group and other bits grant it; the
// bits are the file's protection, so a privileged user is held to them too.
bool WriteBitSet(const struct stat& st) {
    if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == getegid()) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

bool Writable(const std::string& path, const struct stat& st) {
    return WriteBitSet(st) && access(path.c_str(), W_OK) == 0;
}

}  // namespace

WriteAccess WriteAccessAt(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        return Writable(path, st) ? WriteAccess::Allowed : WriteAccess::ReadOnlyFile;
    }
    std::string folder = DirectoryPart(path);
    if (folder.empty()) folder.push_back('.');
    if (stat(folder.c_str(), &st) != 0 || !Writable(folder, st)) return WriteAccess::ProtectedFolder;
    return WriteAccess::Allowed;
}

namespace {

// Reads fd to its end; `name` names it in the failure. Closes fd when `owned`.
WholeFile ReadAll(int fd, const std::string& name, bool owned) {
    WholeFile out;
    const auto fail = [&](int error) {
        if (owned) close(fd);
        out.bytes.clear();
        out.failure = FileFailure{name, std::strerror(error), error == ENOENT};
        return out;
    };
    struct stat st {};
    if (fstat(fd, &st) != 0) return fail(errno);
    // A folder opens, but reading it fails, which must not look like an empty file.
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    // Sized from the file, with one byte more so that the read which finds the end needs no
    // larger buffer: a large definition is held once. A pipe grows as it goes.
    if (S_ISREG(st.st_mode)) out.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    const std::optional<std::size_t> limit = InjectedReadLimit(name);
    std::size_t used = 0;
    for (;;) {
        if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() + (1 << 16));
        std::size_t want = out.bytes.size() - used;
        if (limit) {
            if (used >= *limit) return fail(EIO);
            want = std::min(want, *limit - used);
        }
        const ssize_t got = read(fd, out.bytes.data() + used, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (owned) close(fd);
    out.bytes.resize(used);
    return out;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        WholeFile out;
        out.failure = FileFailure{path, std::strerror(error), error == ENOENT};
        return out;
    }
    return ReadAll(fd, path, true);
}

WholeFile ReadStandardInput(const std::string& name) { return ReadAll(0, name, false); }

}  // namespace colvane
