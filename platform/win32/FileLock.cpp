#include "platform/FileLock.h"

#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane {

struct FileLock::System {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string name;
};

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool SameFile(HANDLE held, const std::string& name) {
    const HANDLE named = CreateFileW(win32::WidePath(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

}  // namespace

FileLock::FileLock() : system_(std::make_unique<System>()) {}

FileLock::~FileLock() { Unlock(); }

bool FileLock::locked() const { return system_->file != INVALID_HANDLE_VALUE; }

Result<void> FileLock::Lock(const std::string& path) {
    Unlock();
    System& s = *system_;
    s.name = path + ".lock";
    // A lock file its holder is removing refuses new opens until its last handle closes.
    for (int pending = 0;;) {
        const HANDLE file =
            CreateFileW(win32::WidePath(s.name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_ACCESS_DENIED && ++pending < 3000) {
                Sleep(10);
                continue;
            }
            return Failure{.file = s.name, .cause = win32::ErrorText(error), .kind = FailureKind::Write};
        }
        OVERLAPPED at{};
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return Failure{.file = s.name, .cause = win32::ErrorText(error), .kind = FailureKind::Write};
        }
        if (SameFile(file, s.name)) {
            s.file = file;
            return {};
        }
        CloseHandle(file);
    }
}

void FileLock::Unlock() {
    System& s = *system_;
    if (s.file == INVALID_HANDLE_VALUE) return;
    DeleteFileW(win32::WidePath(s.name).c_str());
    OVERLAPPED at{};
    UnlockFileEx(s.file, 0, 1, 0, &at);
    CloseHandle(s.file);
    s.file = INVALID_HANDLE_VALUE;
}

}  // namespace colvane
