#pragma once
// Shared test fixtures: a temporary folder, and a child process whose files may only grow to a
// given size, the stand-in for a full disk (tests run as root, so permissions cannot fail a write).
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace colvane::testing {

// Sets or clears the immutable flag, which stops even root from creating files in a folder.
inline bool SetImmutable(const std::string& folder, bool on) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

// Makes a folder refuse new files: mode 0555, and for root the immutable flag as well.
// Returns the system's reason a create there now fails with, or nothing when it still succeeds.
inline std::optional<std::string> LockFolder(const std::string& folder) {
    chmod(folder.c_str(), 0555);
    if (geteuid() == 0) SetImmutable(folder, true);
    const std::string probe = folder + "/.probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::string(std::strerror(errno));
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

// A fresh folder under /tmp, removed with the object (also after a test locked parts of it).
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/colvane-test-XXXXXX";
        if (mkdtemp(name) != nullptr) path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        const auto unlock = [&](const std::filesystem::path& folder) {
            if (geteuid() == 0) SetImmutable(folder.string(), false);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        };
        unlock(path_);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) unlock(it->path());
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The names directly in the folder, to see that no temporary file was left behind.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::string path_;
};

// Runs `body` in a child whose files may grow to `limit` bytes and returns the child's exit
// code: body's result, 125 when the limit could not be set, 126 when body threw, -1 on a signal.
inline int ExitCodeUnderFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(125);
        int code = 126;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace colvane::testing
