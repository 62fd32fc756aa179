#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace colvane {

struct FileLock::System {
    int fd = -1;
    std::string name;
};

FileLock::FileLock() : system_(std::make_unique<System>()) {}

FileLock::~FileLock() { Unlock(); }

bool FileLock::locked() const { return system_->fd >= 0; }

Result<void> FileLock::Lock(const std::string& path) {
    Unlock();
    System& s = *system_;
    s.name = path + ".lock";
    for (;;) {
        const int fd = open(s.name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return Failure{.file = s.name, .cause = std::strerror(errno), .kind = FailureKind::Write};
        // flock, not fcntl: a lock of the open file, not of the process, so that two locks in
        // one process (two windows' runs, or tests) exclude each other as well.
        int done;
        do {
            done = flock(fd, LOCK_EX);
        } while (done != 0 && errno == EINTR);
        if (done != 0) {
            const int error = errno;
            close(fd);
            return Failure{.file = s.name, .cause = std::strerror(error), .kind = FailureKind::Write};
        }
        // The holder before us may have removed the name after we opened it: ours must be the
        // file that the name still gives, or the lock excludes no one.
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && stat(s.name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            s.fd = fd;
            return {};
        }
        close(fd);
    }
}

void FileLock::Unlock() {
    System& s = *system_;
    if (s.fd < 0) return;
    // Removed while still held, so that no run locks a name that is about to go.
    unlink(s.name.c_str());
    close(s.fd);
    s.fd = -1;
}

}  // namespace colvane
