#pragma once
// Shared test fixtures: a temporary folder, and a run whose files may only grow to a given size,
// the stand-in for a full disk (tests run as root, so permissions cannot fail a write). On
// POSIX the run is a child process under a file size limit; on Windows, the platform's fault
// seam plays the limit's error.
#ifdef _WIN32
#include <direct.h>
#include <windows.h>

#include <cstdint>

#include "platform/FileFaults.h"
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

#ifdef _WIN32
using rlim_t = std::uint64_t;  // the limit's POSIX type, so that tests name one type on both sides
inline int mkdir(const char* path, int /*mode*/) { return _mkdir(path); }  // no modes on Windows
#endif

namespace colvane::testing {

#ifdef _WIN32
// Windows has no folder a program cannot create files in for its own user that a test could
// make (Wine keeps no access lists), so nothing is locked and the callers skip.
inline std::optional<std::string> LockFolder(const std::string&) { return std::nullopt; }

// A fresh folder under the system's temporary folder (inside the Wine prefix under Wine).
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH + 1];
        const DWORD n = GetTempPathA(sizeof base, base);
        std::string root(base, n);
        while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 1000 && path_.empty(); ++attempt) {
            const std::string candidate = root + "\\colvane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(GetTickCount()) + "-" + std::to_string(counter++);
            if (CreateDirectoryA(candidate.c_str(), nullptr)) path_ = candidate;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
#else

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
#endif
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

#ifdef _WIN32
// Runs `body` while every replaced file's writes fail past `limit` bytes and returns body's
// result, or 126 when body threw.
inline int ExitCodeUnderFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    // A write that would grow a replaced file past the limit fails as the POSIX limit fails.
    colvane::SetFileFaultHook([limit](colvane::FileStep step, const std::string&, std::uint64_t offset) {
        return step == colvane::FileStep::Write && offset > limit ? EFBIG : 0;
    });
    int code = 126;
    try {
        code = body();
    } catch (...) {
    }
    colvane::SetFileFaultHook({});
    return code;
}
#else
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
#endif

// The file's modification time in whole seconds since 1970, and setting it; -1 on failure.
#ifdef _WIN32
inline long long ModifiedTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    const ULONGLONG ticks = (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return static_cast<long long>(ticks / 10000000ULL) - 11644473600LL;  // from 1601 in 100 ns steps
}
inline bool SetModifiedTime(const std::string& path, long long seconds) {
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const ULONGLONG ticks = static_cast<ULONGLONG>(seconds + 11644473600LL) * 10000000ULL;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool done = SetFileTime(file, nullptr, &time, &time) != 0;
    CloseHandle(file);
    return done;
}
#else
inline long long ModifiedTime(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_mtim.tv_sec) : -1;
}
inline bool SetModifiedTime(const std::string& path, long long seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
#endif

// The system's cause for opening a path that does not exist (a missing file and a missing folder
// differ on Windows), as the platform layer reports it.
#ifdef _WIN32
// The system's message for an error code in UTF-8, as the platform layer reports it.
inline std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string reason;
    if (text != nullptr && length > 0) {
        const int need = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        reason.resize(static_cast<std::size_t>(need));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), need, nullptr, nullptr);
    }
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
    return reason;
}

inline std::string MissingPathReason(const std::string& path) {
    const HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD error = GetLastError();
    if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
    return SystemMessage(error);
}
#else
inline std::string MissingPathReason(const std::string&) { return std::strerror(ENOENT); }
#endif

// The system's cause for a folder given where a file is read or written.
#ifdef _WIN32
inline std::string FolderReason() { return SystemMessage(ERROR_DIRECTORY); }
#else
inline std::string FolderReason() { return std::strerror(EISDIR); }
#endif

// A file name given in UTF-8, as the program takes it on every system (on Windows through the
// wide calls).
inline std::string SystemFileName(const std::string& utf8) { return utf8; }

}  // namespace colvane::testing
