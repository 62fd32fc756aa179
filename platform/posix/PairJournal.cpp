/*
 * File and process calls for the pair journal, reporting failure through their results instead of
 * throwing errors of their own. A note is written and synced by WriteSynced, found again by
 * NamesIn and read by ReadAll, while ProcessGone tells whether the process that a given id names
 * has ended.
 */
#include "platform/PairJournal.h"

#include <cerrno>
#include <cstdio>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathParts.h"

namespace colvane::journal_system {

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still exists here.
    return lstat(path.c_str(), &st) == 0;
}

bool RenameOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void Remove(const std::string& path) { unlink(path.c_str()); }

bool ProcessGone(std::uint64_t processId) {
    // A larger id would change in the cast, perhaps to a negative one, which kill takes as a
    // process group.
    if (processId > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
    // Signal 0 only tests. EPERM means the process lives under another user, so only ESRCH counts
    // as gone.
    return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

bool WriteSynced(const std::string& path, const std::string& bytes) {
    // O_EXCL makes an existing note a failure instead of overwriting it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write is a failure; EINVAL means that this file cannot be synced, which is accepted.
    bool done = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                (fsync(fd) == 0 || errno == EINVAL);
    // close stands first so that it runs even after a failed write.
    done = close(fd) == 0 && done;
    // The note must outlast a power cut as the renames do.
    const std::string folder = DirectoryPart(path);
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    if (!done) unlink(path.c_str());
    return done;
}

std::optional<std::string> ReadAll(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test comes first: it keeps prefix and suffix from overlapping and the
        // subtraction below from wrapping.
        if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

}  // namespace colvane::journal_system
