#include "platform/ReplacingFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/PairJournal.h"
#include "platform/PathParts.h"
#include "platform/ReplaceTarget.h"
#include "platform/TemporaryName.h"

namespace colvane {

struct ReplacingFile::System {
    std::string actual;   // the target, or the file its link names
    std::string folder;   // actual's folder with its separator, empty for the current one
    int fd = -1;          // the temporary file
    std::string tempName;  // its name, once it has one
    int existingFd = -1;  // the existing target, for the comparison
    std::string keptName;  // the old target, kept aside during a pair commit
    std::uint64_t written = 0;      // bytes written to fd
    std::uint64_t sentToDisk = 0;   // of those, the bytes whose writeback was started

    void DropKept() {
        if (keptName.empty()) return;
        unlink(keptName.c_str());
        keptName.clear();
    }
};

namespace {

constexpr int kStaleAfterSeconds = 3600;

// Files of ours that a killed run left: a plain file of this user, older than an hour, whose
// process is gone. A run of the window can last hours, hence the process test as well.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::uint64_t owner = TemporaryOwner(entry->d_name);
        if (owner == 0 || owner > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) continue;
        const auto pid = static_cast<pid_t>(owner);
        const std::string path = folder + entry->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        if (now - st.st_mtime < kStaleAfterSeconds) continue;
        if (kill(pid, 0) == 0 || errno != ESRCH) continue;
        unlink(path.c_str());
    }
    closedir(dir);
}

// A name for a new file in the folder that no file holds yet, made by `make` (false with
// EEXIST: try another name).
template <class Make>
int WithFreshName(const std::string& folder, std::string& name, Make make, const char* suffix = "") {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder, static_cast<std::uint64_t>(getpid())) + suffix;
        if (make(name)) return 0;
        if (errno != EEXIST) {
            const int error = errno;
            name.clear();
            return error;
        }
    }
    name.clear();
    return EEXIST;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size != 0) {
        const ssize_t put = write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// A copy of the old target, for file systems without hard links.
int CopyAside(const std::string& from, const std::string& folder, std::string& name) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    int out = -1;
    int error = WithFreshName(
        folder, name,
        [&](const std::string& candidate) {
            out = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return out >= 0;
        },
        kKeptSuffix);
    if (error == 0) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || !WriteAll(out, buffer, static_cast<std::size_t>(got))) {
                if (got != 0) error = errno;
                break;
            }
        }
        struct stat st {};
        if (error == 0 && fstat(in, &st) == 0 && fchmod(out, st.st_mode & 07777) != 0) error = errno;
        if (error == 0 && fsync(out) != 0 && errno != EINVAL) error = errno;
        close(out);
        if (error != 0) {
            unlink(name.c_str());
            name.clear();
        }
    }
    close(in);
    return error;
}

// The file a chain of links ends at, whether or not it exists; the path itself when no link.
std::string FollowedLinks(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (char* resolved = realpath(at.c_str(), nullptr)) {
            at = resolved;
            std::free(resolved);
            return at;
        }
        // Dangling: read the link by hand, relative to its own folder.
        std::string named(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = readlink(at.c_str(), named.data(), named.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= named.size()) return at;
        named.resize(static_cast<std::size_t>(length));
        at = named.front() == '/' ? named : DirectoryPart(at) + named;
    }
    return at;
}

}  // namespace

ReplacingFile::ReplacingFile() : system_(std::make_unique<System>()) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::SystemCheckTarget() {
    System& s = *system_;
    // A link is followed, so that the file it names is replaced and the link stays a link; a
    // link to a file not made yet makes that file, as the platform's writer does.
    s.actual = FollowedLinks(target_);
    if (const Result<void> may = MayReplace(s.actual); !may) {
        Fail(may.failure().cause);
        return false;
    }
    // In the file's folder, so that the rename stays on one file system.
    s.folder = DirectoryPart(s.actual);
    FinishInterruptedPairs(s.folder);
    RemoveStaleTemporaries(s.folder);
    return true;
}

bool ReplacingFile::SystemCreate() {
    System& s = *system_;
#ifdef O_TMPFILE
    // The seam plays a file system without nameless files (NFS, FUSE, FAT), so that the named
    // way and the cleanup of what it leaves after a kill are tested where O_TMPFILE works.
    const int nameless = PlayedFileFault(FileStep::Nameless, target_);
    if (nameless == 0) {
        s.fd = open(s.folder.empty() ? "." : s.folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (s.fd >= 0) return true;
    }
    // Only a file system that cannot make nameless files falls back to a named one.
    const int unsupported = nameless != 0 ? nameless : errno;
    if (unsupported != EOPNOTSUPP && unsupported != EISDIR && unsupported != EINVAL) {
        FailWithError(unsupported);
        return false;
    }
#endif
    if (const int error = WithFreshName(s.folder, s.tempName, [&](const std::string& name) {
            s.fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return s.fd >= 0;
        })) {
        FailWithError(error);
        return false;
    }
    return true;
}

bool ReplacingFile::SystemOpenExisting() {
    system_->existingFd = open(system_->actual.c_str(), O_RDONLY | O_CLOEXEC);
    return system_->existingFd >= 0;
}

bool ReplacingFile::SystemReadExisting(char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = read(system_->existingFd, buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return true;
        }
        if (errno != EINTR) return false;
    }
}

bool ReplacingFile::SystemWrite(std::string_view bytes) {
    System& s = *system_;
    if (!WriteAll(s.fd, bytes.data(), bytes.size())) {
        FailWithError(errno);
        return false;
    }
    s.written += bytes.size();
#ifdef SYNC_FILE_RANGE_WRITE
    // The disk starts on what is written while the rest is made, so that the sync at the end
    // waits only for the last stretch. No waiting here: the sync still reports any failure.
    constexpr std::uint64_t kWritebackStep = std::uint64_t{8} << 20;
    if (s.written - s.sentToDisk >= kWritebackStep) {
        sync_file_range(s.fd, static_cast<off_t>(s.sentToDisk), static_cast<off_t>(s.written - s.sentToDisk),
                        SYNC_FILE_RANGE_WRITE);
        s.sentToDisk = s.written;
    }
#endif
    return true;
}

bool ReplacingFile::SystemSync() {
    System& s = *system_;
    // The file was made 0600; give it the target's mode and owner, or what a plain create
    // gives, before the sync, so that those reach the disk with the bytes.
    struct stat st {};
    mode_t mode;
    if (stat(s.actual.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        if (fchown(s.fd, st.st_uid, st.st_gid) != 0) {
            // only root may give a file away; the mode still follows the target
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(s.fd, mode) != 0) {
        FailWithError(errno);
        return false;
    }
    if (fsync(s.fd) != 0 && errno != EINVAL) {
        FailWithError(errno);
        return false;
    }
    return true;
}

void ReplacingFile::SystemBeforeNaming() {
    System& s = *system_;
    // Held open, the old file outlives its name: the rename and the unlink of the kept name
    // then only change names, and freeing its blocks waits for the close, when no name of ours
    // is left for a kill to strand.
    if (s.existingFd < 0) s.existingFd = open(s.actual.c_str(), O_RDONLY | O_CLOEXEC);
}

bool ReplacingFile::SystemTargetExists() { return access(system_->actual.c_str(), F_OK) == 0; }

bool ReplacingFile::SystemKeepAside() {
    System& s = *system_;
    int error = WithFreshName(
        s.folder, s.keptName, [&](const std::string& name) { return link(s.actual.c_str(), name.c_str()) == 0; },
        kKeptSuffix);
    // A file system without hard links (FAT, some network shares) gets a copy instead.
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK) error = CopyAside(s.actual, s.folder, s.keptName);
    if (error == 0) return true;
    s.DropKept();
    FailWithError(error);
    return false;
}

bool ReplacingFile::SystemNeedsName() { return system_->tempName.empty(); }

bool ReplacingFile::SystemGiveName() {
    System& s = *system_;
    const std::string self = "/proc/self/fd/" + std::to_string(s.fd);
    const int error = WithFreshName(s.folder, s.tempName, [&](const std::string& name) {
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        return errno == ENOENT && linkat(s.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    });
    if (error == 0) return true;
    s.DropKept();
    FailWithError(error);
    return false;
}

void ReplacingFile::SystemDropKept() { system_->DropKept(); }

bool ReplacingFile::SystemRename() {
    System& s = *system_;
    if (std::rename(s.tempName.c_str(), s.actual.c_str()) == 0) {
        s.tempName.clear();
        return true;
    }
    const int error = errno;
    s.DropKept();
    FailWithError(error);
    return false;
}

bool ReplacingFile::SystemPutBack() {
    System& s = *system_;
    // No kept file: there was no target, and so there is none again.
    const int done = s.keptName.empty() ? unlink(s.actual.c_str()) : std::rename(s.keptName.c_str(), s.actual.c_str());
    if (done == 0) {
        s.keptName.clear();
        return true;
    }
    SystemPutBackFailed(SystemErrorText(errno));
    return false;
}

void ReplacingFile::SystemPutBackFailed(const std::string& cause) {
    System& s = *system_;
    // The kept file is now the only copy of the old target: it stays, and the message says where.
    Fail("replaced, but the old file could not be put back (" + cause + ")" +
         (s.keptName.empty() ? std::string() : "; it is kept as " + s.keptName));
    s.keptName.clear();
}

void ReplacingFile::SystemFinish() {
    System& s = *system_;
    s.DropKept();
    // The rename lasts through a power cut only once the folder is synced as well.
    const int folder = open(s.folder.empty() ? "." : s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

ReplacingFile::Names ReplacingFile::SystemNames() const {
    const System& s = *system_;
    return Names{s.actual, s.folder, s.tempName, s.keptName, static_cast<std::uint64_t>(getpid())};
}

void ReplacingFile::SystemClose() {
    System& s = *system_;
    if (s.fd >= 0) close(s.fd);
    if (s.existingFd >= 0) close(s.existingFd);
    s.fd = s.existingFd = -1;
    s.written = s.sentToDisk = 0;
    if (!s.tempName.empty()) unlink(s.tempName.c_str());
    s.tempName.clear();
    // Still kept only when the target never changed: a failed put-back has let go of its name.
    s.DropKept();
}

}  // namespace colvane
