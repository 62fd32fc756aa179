#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/PairJournal.h"
#include "platform/PathParts.h"
#include "platform/ReplaceTarget.h"
#include "platform/ResolvedPath.h"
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
    char lastByte = '\n';           // the last byte written, for what is appended after it

    void DropKept() {
        if (keptName.empty()) return;
        unlink(keptName.c_str());
        keptName.clear();
    }
};

namespace {

constexpr int kStaleAfterSeconds = 3600;

// The old target, never through a link put in its place since it was resolved.
int OpenOld(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }
constexpr char kWatchSuffix[] = ".old";

// Files of ours that a killed run left: a plain file of this user, older than an hour, whose
// process is gone. A run of the window can last hours, hence the process test as well.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // A watched old file keeps the name of a temporary with ".old" after it.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, kWatchSuffix) == 0) name.resize(name.size() - 4);
        const std::uint64_t owner = TemporaryOwner(name.c_str());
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
    const int in = OpenOld(from);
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

// The bytes of [from, to) of `in` appended at the end of `out`.
bool CopyRange(int in, std::uint64_t from, std::uint64_t to, int out) {
    char buffer[1 << 16];
    while (from < to) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, to - from));
        const ssize_t got = pread(in, buffer, want, static_cast<off_t>(from));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || !WriteAll(out, buffer, static_cast<std::size_t>(got))) return false;
        from += static_cast<std::uint64_t>(got);
    }
    return true;
}

// The extended attributes of the old target, by file when it could be opened, else by name.
struct Attributes {
    int fd;
    const std::string& path;
    std::vector<std::string> Names() const {
        std::vector<char> list(1024);
        for (;;) {
            const ssize_t n = fd >= 0 ? flistxattr(fd, list.data(), list.size()) : llistxattr(path.c_str(), list.data(), list.size());
            if (n >= 0) {
                list.resize(static_cast<std::size_t>(n));
                break;
            }
            if (errno != ERANGE || list.size() > (1u << 24)) return {};
            list.resize(list.size() * 4);
        }
        std::vector<std::string> names;
        for (std::size_t at = 0; at < list.size();) {
            const std::string name(list.data() + at);
            at += name.size() + 1;
            if (!name.empty()) names.push_back(name);
        }
        return names;
    }
    std::optional<std::string> Value(const std::string& name) const {
        std::string value(256, '\0');
        for (;;) {
            const ssize_t n = fd >= 0 ? fgetxattr(fd, name.c_str(), value.data(), value.size())
                                      : lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
            if (n >= 0) {
                value.resize(static_cast<std::size_t>(n));
                return value;
            }
            if (errno != ERANGE || value.size() > (1u << 24)) return std::nullopt;
            value.resize(value.size() * 4);
        }
    }
};

constexpr char kAccessAcl[] = "system.posix_acl_access";

// The permission bits an access list gives the owning group (its ACL_GROUP_OBJ entry), for when
// the list itself cannot be copied: the mode's group bits are then its mask, which may grant more.
std::optional<mode_t> OwningGroupBits(const std::string& acl) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    constexpr unsigned kGroupObject = 0x04;
    if (acl.size() < kHeader || (acl.size() - kHeader) % kEntry != 0) return std::nullopt;
    for (std::size_t at = kHeader; at < acl.size(); at += kEntry) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(acl[at + i])); };
        const unsigned tag = byte(0) | (byte(1) << 8);
        const unsigned perm = byte(2) | (byte(3) << 8);
        if (tag == kGroupObject) return static_cast<mode_t>((perm & 7u) << 3);
    }
    return std::nullopt;
}

}  // namespace

ReplacingFile::ReplacingFile() : system_(std::make_unique<System>()) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::SystemCheckTarget() {
    System& s = *system_;
    // A link is followed, so that the file it names is replaced and the link stays a link; a
    // link to a file not made yet makes that file, as the platform's writer does. Not one that
    // another user planted where the kernel's rule would not follow it.
    Result<std::string> resolved = ResolveReplaceTarget(target_);
    if (!resolved) {
        Fail(resolved.failure().cause);
        return false;
    }
    s.actual = std::move(*resolved);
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
    system_->existingFd = OpenOld(system_->actual);
    return system_->existingFd >= 0;
}

FileStamp ReplacingFile::SystemTargetStamp() const { return StampOf(system_->actual); }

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
    if (!bytes.empty()) s.lastByte = bytes.back();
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
    // The file was made 0600; it gets what the old target granted, or what a plain create
    // gives, before the sync, so that those reach the disk with the bytes.
    if (s.existingFd < 0) s.existingFd = OpenOld(s.actual);
    struct stat old {};
    const bool hadOld = s.existingFd >= 0 ? fstat(s.existingFd, &old) == 0 : lstat(s.actual.c_str(), &old) == 0;
    mode_t mode;
    if (hadOld && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
        // Owner and group where this user may give them (root; a member of the group); the
        // chown comes first, since it clears what the attributes below set.
        if (fchown(s.fd, old.st_uid, old.st_gid) != 0 && fchown(s.fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // nothing more this user may keep
        }
        struct stat now {};
        if (fstat(s.fd, &now) != 0) {
            FailWithError(errno);
            return false;
        }
        if (now.st_uid != old.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
        // Another group than the old one gets no more than everybody had.
        if (now.st_gid != old.st_gid) mode = (mode & ~static_cast<mode_t>(S_ISGID | 0070)) | (mode & (old.st_mode << 3) & 0070);
        const Attributes attributes{s.existingFd, s.actual};
        bool oldAcl = false;
        for (const std::string& name : attributes.Names()) {
            const std::optional<std::string> value = attributes.Value(name);
            if (!value) continue;
            const bool acl = name == kAccessAcl;
            oldAcl = oldAcl || acl;
            // What the system lets no one but it set (security labels, trusted.*) is the system's.
            const bool copied = fsetxattr(s.fd, name.c_str(), value->data(), value->size(), 0) == 0;
            // Not copied, the mode's group bits would be the list's mask: the owning group's own
            // bits are what it granted.
            if (acl && !copied) {
                if (const std::optional<mode_t> group = OwningGroupBits(*value)) mode = (mode & ~static_cast<mode_t>(0070)) | (mode & *group);
            }
        }
        // A list the folder gives new files would grant what the old file did not. With a list
        // copied, the mode below gives its mask back the old one: the old mode's group bits.
        if (!oldAcl && fremovexattr(s.fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP) {
            FailWithError(errno);
            return false;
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
    if (s.existingFd < 0) s.existingFd = OpenOld(s.actual);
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
         (s.keptName.empty() ? std::string() : "; it is kept as " + QuotedName(s.keptName)));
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
    Names names{s.actual, s.folder, s.tempName, s.keptName, static_cast<std::uint64_t>(getpid()), {}};
    struct stat st {};
    if (s.fd >= 0 && fstat(s.fd, &st) == 0) {
        names.temporaryId = std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                            std::to_string(static_cast<unsigned long long>(st.st_ino));
    }
    return names;
}

void ReplacingFile::SystemWatchOld() {
    System& s = *system_;
    if (!s.keptName.empty()) return;
    // Only a second name: a copy would not see what is written to the old file after it.
    WithFreshName(
        s.folder, s.keptName, [&](const std::string& name) { return link(s.actual.c_str(), name.c_str()) == 0; },
        kWatchSuffix);
}

bool ReplacingFile::SystemCatchAppends() {
    System& s = *system_;
    if (s.existingFd < 0 || !expected_) return true;
    std::uint64_t from = expected_->size;
    // Where those bytes stay when they cannot go into the new file: the old file under a name
    // that no cleanup removes.
    const auto keep = [&](const std::string& what) {
        std::string kept;
        if (!s.keptName.empty() &&
            WithFreshName(s.folder, kept, [&](const std::string& name) { return link(s.keptName.c_str(), name.c_str()) == 0; },
                          kKeptSuffix) == 0) {
            Fail("replaced, but " + what + "; the old file with those bytes is kept as " + QuotedName(kept));
        } else {
            Fail("replaced, but " + what + "; those bytes are lost");
        }
        return false;
    };
    int waits = 0;
    for (;;) {
        struct stat st {};
        if (fstat(s.existingFd, &st) != 0) return true;
        const auto size = static_cast<std::uint64_t>(st.st_size);
        if (size < from) return keep("another program shortened the old file after this run checked it");
        if (size > from) {
            // As it was, after a line end of the file's own kind when the new file lacks one.
            char first = '\0';
            if (pread(s.existingFd, &first, 1, static_cast<off_t>(from)) != 1) first = '\0';
            const int flags = fcntl(s.fd, F_GETFL);
            bool done = flags >= 0 && fcntl(s.fd, F_SETFL, flags | O_APPEND) == 0;
            if (done && s.lastByte != '\n' && s.lastByte != '\r' && first != '\n' && first != '\r') {
                char tail[4096];
                const ssize_t got = pread(s.existingFd, tail, sizeof tail, static_cast<off_t>(from));
                const std::string_view seen(tail, got > 0 ? static_cast<std::size_t>(got) : 0);
                const std::size_t lf = seen.find('\n');
                const bool lfOnly = lf != std::string_view::npos && (lf == 0 || seen[lf - 1] != '\r');
                done = WriteAll(s.fd, lfOnly ? "\n" : "\r\n", lfOnly ? 1 : 2);
            }
            done = done && CopyRange(s.existingFd, from, size, s.fd) && (fsync(s.fd) == 0 || errno == EINVAL);
            if (!done) return keep("what another program appended to the old file after this run checked it could "
                                   "not be added to the new one (" + SystemErrorText(errno) + ")");
            if (pread(s.existingFd, &s.lastByte, 1, static_cast<off_t>(size - 1)) != 1) s.lastByte = '\n';
            from = size;
        }
        // Nothing more can come once no other program has the old file open for writing, which
        // is when the system grants a read lease on it.
        if (fcntl(s.existingFd, F_SETLEASE, F_RDLCK) == 0) {
            fcntl(s.existingFd, F_SETLEASE, F_UNLCK);
            if (fstat(s.existingFd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == from) return true;
            continue;
        }
        // Without leases (another user's file, a network file system) a few looks catch what an
        // open, append and close in flight at the rename writes.
        const bool leases = errno == EAGAIN;
        if (++waits > (leases ? 2000 : 3)) {
            return leases ? keep("another program still has the old file open for writing, and what it writes from "
                                 "now on does not reach the new file")
                          : true;
        }
        const timespec pause{0, 500'000};
        nanosleep(&pause, nullptr);
    }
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
