/*
 * Answers what a path names and whether it may be written, and reads a file or standard input
 * through a POSIX descriptor. Opening stores the descriptor in the shared System, Read draws on
 * it, and the destructor closes it if owned. One of the two opening calls must come before Read,
 * since the initial descriptor of -1 makes every read fail.
 */
#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/InputFile.h"
#include "platform/PathParts.h"

namespace colvane {

PathKind KindOfPath(const std::string& path) {
    struct stat st {};
    // Any failure of stat counts as missing, a dangling link or an unsearchable folder included.
    if (stat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

namespace {

// The write bit that applies to this user, as the owner, group and other bits grant it; the
// bits are the file's protection, so a privileged user is held to them too.
bool WriteBitSet(const struct stat& st) {
    // The first class that matches decides alone: with mode 0466 the owner is refused, though
    // group and others may write.
    if (st.st_uid == geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == getegid()) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

bool Writable(const std::string& path, const struct stat& st) {
    // The bits stop root on a 0444 file, which access would let through; access adds what bits
    // can't show, such as a read-only mount.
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

struct InputFile::System {
    int fd = -1;
    bool owned = true;  // standard input stays open
};

InputFile::InputFile() : system_(std::make_unique<System>()) {}

InputFile::~InputFile() {
    if (system_->fd >= 0 && system_->owned) close(system_->fd);
}

Result<void> InputFile::OpenStandardInput(const std::string& name) {
    system_->fd = 0;
    system_->owned = false;
    struct stat st {};
    if (fstat(0, &st) != 0) return Failure{.file = name, .cause = std::strerror(errno), .kind = FailureKind::Open};
    if (S_ISDIR(st.st_mode)) return Failure{.file = name, .cause = std::strerror(EISDIR), .kind = FailureKind::Open};
    if (S_ISREG(st.st_mode)) size_ = static_cast<std::uint64_t>(st.st_size);
    return {};
}

Result<void> InputFile::Open(const std::string& path) {
    const auto fail = [&](int error) {
        return Failure{.file = path, .cause = std::strerror(error), .kind = FailureKind::Open, .missing = error == ENOENT};
    };
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // Stored before the checks below, so the destructor closes the descriptor even when they fail.
    system_->fd = fd;
    struct stat st {};
    if (fstat(fd, &st) != 0) return fail(errno);
    // A folder opens, but reading it fails, which must not look like an empty file.
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (S_ISREG(st.st_mode)) size_ = static_cast<std::uint64_t>(st.st_size);
    return {};
}

// May return fewer bytes than asked; zero for a nonzero size means the end. A read interrupted by
// a signal is retried.
Result<std::size_t> InputFile::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(system_->fd, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        return Failure{.file = {}, .cause = std::strerror(errno), .kind = FailureKind::Open};
    }
}

}  // namespace colvane
