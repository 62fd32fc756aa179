#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileLockSide.h"
#include "platform/Notices.h"
#include "platform/PathParts.h"
#include "platform/ResolvedPath.h"

namespace colvane {

struct FileLock::System {
    int folder = -1;  // the folder, locked shared beside a lock file, or alone and exclusive
    int fd = -1;      // the lock file
    std::string name;
    unsigned long long token = 0;  // in the registry; 0 when this thread held the lock already
    bool held = false;

    void Release() {
        if (fd >= 0) {
            // Removed while still held, so that no run locks a name that is about to go. In a
            // sticky folder another user's lock file stays, and is as good a lock for the next run.
            unlink(name.c_str());
            close(fd);
        }
        if (folder >= 0) close(folder);
        if (token != 0) lock_registry::Remove(token);
        fd = folder = -1;
        token = 0;
        held = false;
    }
};

namespace {

enum class Opened { File, Unusable, Failed };

// The lock file without following a link: an existing one is opened without O_CREAT, so that
// the kernel's protected_regular never refuses another user's lock file, and read-only, which
// is all flock needs; a new one is made readable by everyone, whatever the umask.
Opened OpenLockFile(const std::string& name, int& fd, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return Opened::File;
            close(fd);
            fd = -1;
            error = EINVAL;
            return Opened::Unusable;
        }
        if (errno == ELOOP || errno == EACCES || errno == ENXIO || errno == EISDIR) {
            error = errno;
            return Opened::Unusable;
        }
        if (errno != ENOENT) {
            error = errno;
            return Opened::Failed;
        }
        fd = open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            fchmod(fd, 0644);
            return Opened::File;
        }
        if (errno != EEXIST) {
            error = errno;
            return Opened::Failed;
        }
    }
    error = EEXIST;
    return Opened::Failed;
}

bool Flock(int fd, int operation, bool wait) {
    int done;
    do {
        done = flock(fd, operation | (wait ? 0 : LOCK_NB));
    } while (done != 0 && errno == EINTR && wait);
    return done == 0;
}

bool SameFile(int fd, const std::string& name) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Takes the lock named `name`; nothing on success, a failure otherwise. Without `wait`, a lock
// held elsewhere is a failure too, with an empty cause.
Result<void> Take(FileLock::System& s, const std::string& name, bool wait) {
    s.name = name;
    if (lock_registry::HeldByThisThread(name)) {
        s.held = true;  // the holder further up lets go
        return {};
    }
    const auto fail = [&](int error) {
        // Not ours: the lock file stays for whoever holds it.
        if (s.fd >= 0) close(s.fd);
        s.fd = -1;
        s.Release();
        return Failure{.file = name, .cause = error == 0 ? std::string() : std::strerror(error), .kind = FailureKind::Write};
    };
    const std::string folder = DirectoryPart(name);
    s.folder = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folder >= 0 && !Flock(s.folder, LOCK_SH, wait)) return fail(wait ? errno : 0);
    for (;;) {
        int error = 0;
        const Opened opened = OpenLockFile(name, s.fd, error);
        if (opened == Opened::Failed) return fail(error);
        if (opened == Opened::Unusable) {
            // No lock file to share: the whole folder, which every lock file's holder there shares.
            if (s.folder < 0 || !Flock(s.folder, LOCK_EX, wait)) return fail(s.folder < 0 ? error : wait ? errno : 0);
            const std::string why = error == ELOOP ? "a link" : error == EACCES ? "another user's, not readable" : "not a regular file";
            Notice(name, "is no lock file this run can use (" + why + "); it was left alone, and the run locks its "
                         "folder instead");
            break;
        }
        // flock, not fcntl: a lock of the open file, not of the process, so that two locks in
        // one process (two windows' runs, or tests) exclude each other as well.
        if (!Flock(s.fd, LOCK_EX, wait)) return fail(wait ? errno : 0);
        // The holder before us may have removed the name after we opened it: ours must be the
        // file that the name still gives, or the lock excludes no one.
        if (SameFile(s.fd, name)) break;
        close(s.fd);
        s.fd = -1;
    }
    s.token = lock_registry::Add(name);
    s.held = true;
    return {};
}

}  // namespace

FileLock::FileLock() : system_(std::make_unique<System>()) {}

FileLock::~FileLock() { Unlock(); }

bool LockHeld(const FileLock::System& system) { return system.held; }

void ReleaseLock(FileLock::System& system) { system.Release(); }

Result<void> TakeLock(FileLock::System& system, const std::string& lockName, bool wait) {
    return Take(system, lockName, wait);
}

}  // namespace colvane
