/*
 * Gives a journal of notes its POSIX file operations: writing a note durably, reading one back
 * under strict checks, finding names in a folder, and testing files and processes. WriteSynced and
 * RenameOver both end in SyncFolder, since a new name lasts through a power cut only once its
 * folder is synced. No state is kept between calls.
 */
#include "platform/PairJournal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathParts.h"
#include "platform/TemporaryName.h"

namespace colvane::journal_system {

namespace {
constexpr off_t kMostNoteBytes = 1 << 16;

void SyncFolder(const std::string& path) {
    const std::string folder = DirectoryPart(path);
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
}  // namespace

Presence PresenceOf(const std::string& path) {
    struct stat st {};
    // ENOTDIR means that a parent is no folder, so nothing can be there; after other errors a file
    // may exist, hence Other.
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Presence::Missing : Presence::Other;
    return S_ISREG(st.st_mode) && st.st_uid == geteuid() ? Presence::Ours : Presence::Other;
}

// Device and inode, such as 2049:77, stay the same through a rename; empty for a link or a missing
// file.
std::string IdentityOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

bool RenameOver(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolder(to);
    return true;
}

void Remove(const std::string& path) { unlink(path.c_str()); }

bool ProcessGone(std::uint64_t processId) {
    // A larger id would change value in the cast. Below, EPERM means that the process exists, so
    // only ESRCH counts as gone.
    if (processId > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
    return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

Result<void> WriteSynced(const std::string& path, const std::string& bytes, bool replace) {
    const auto fail = [&](int error) { return Failure{.file = path, .cause = std::strerror(error), .kind = FailureKind::Write}; };
    // A note replaced is written aside and renamed over the old one, so that it is whole at every moment.
    std::string name = path;
    if (replace) {
        // The temporary name carries the process id found in the note's own name, less its last
        // five characters, or else this process's id.
        const std::uint64_t owner = TemporaryOwner(FileNamePart(path).substr(0, FileNamePart(path).size() - 5).c_str());
        name = TemporaryName(DirectoryPart(path), owner != 0 ? owner : static_cast<std::uint64_t>(getpid()));
    }
    // O_EXCL makes a first write fail when the note already exists, and the early return leaves
    // that note alone.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(errno);
    int error = 0;
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) error = errno != 0 ? errno : ENOSPC;
    // Synced before the rename, so that the final name does not lead to bytes still missing from
    // the disk.
    if (error == 0 && fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && replace && std::rename(name.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(name.c_str());
        return fail(error);
    }
    // The note must outlast a power cut as the renames do.
    SyncFolder(path);
    return {};
}

Result<std::string> ReadTrusted(const std::string& path) {
    const auto refuse = [&](std::string why) { return Failure{.file = path, .cause = std::move(why), .kind = FailureKind::Open}; };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer. The checks use this descriptor,
    // so they concern the very file that is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ELOOP ? "is a link" : std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat st {};
    std::string text, refusal;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refusal = "is not a regular file";
    } else if (st.st_uid != geteuid()) {
        refusal = "belongs to another user";
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        refusal = "others may write to";
    } else if (st.st_size > kMostNoteBytes) {
        refusal = "is too large to be a note";
    } else {
        // The spare byte leaves room for the read that finds the end: a 10-byte note gets 11,
        // reads 10, then 0. A full buffer means that the file grew, and ends the loop.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            const ssize_t got = read(fd, text.data() + used, text.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || (used += static_cast<std::size_t>(got)) == text.size()) {
                if (got < 0) refusal = std::string("cannot be read (") + std::strerror(errno) + ")";
                break;
            }
        }
        text.resize(used);
    }
    close(fd);
    if (!refusal.empty()) return refuse(refusal);
    return text;
}

std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test keeps prefix and suffix from sharing characters: with ab and bc, the
        // name abc does not match.
        if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

}  // namespace colvane::journal_system
