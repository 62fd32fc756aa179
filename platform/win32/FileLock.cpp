/*
 * Takes and gives up a lock between processes by locking the first byte of a named file, which the
 * holder deletes on release. Since a waiter may win the lock on a file already deleted, Take
 * compares its handle with what the name leads to now and starts over when they differ. A thread
 * that lock_registry already lists as holder succeeds at once, without opening the file.
 */
#include "platform/FileLock.h"

#include <windows.h>

#include "platform/FileLockSide.h"
#include "platform/ResolvedPath.h"
#include "platform/win32/SystemText.h"

namespace colvane {

// Held with no file and token 0 is a nested hold: Release then only clears the flag and leaves the
// outer holder's file and registry entry alone.
struct FileLock::System {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string name;
    unsigned long long token = 0;
    bool held = false;

    void Release() {
        if (file != INVALID_HANDLE_VALUE) {
            // Deleted while still locked, so a waiter that gets the lock next finds the name gone
            // or on a newer file and retries. Deleted after the unlock, the name could vanish
            // under the next holder.
            DeleteFileW(win32::WidePath(name).c_str());
            OVERLAPPED at{};
            UnlockFileEx(file, 0, 1, 0, &at);
            CloseHandle(file);
        }
        if (token != 0) lock_registry::Remove(token);
        file = INVALID_HANDLE_VALUE;
        token = 0;
        held = false;
    }
};

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name that cannot be opened, as while its deletion is pending, counts as a different file.
bool SameFile(HANDLE held, const std::string& name) {
    const HANDLE named = CreateFileW(win32::WidePath(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

Failure LockFailure(const std::string& name, const std::string& cause) {
    return Failure{.file = name, .cause = cause, .kind = FailureKind::Write};
}

Result<void> Take(FileLock::System& s, const std::string& name, bool wait) {
    s.name = name;
    // A second handle waits for the first even within one thread, so a nested wait would never
    // end.
    if (lock_registry::HeldByThisThread(name)) {
        s.held = true;
        return {};
    }
    // A lock file its holder is removing refuses new opens until its last handle closes. The
    // name is opened as it stands: a link or junction planted there is no lock file.
    for (int pending = 0;;) {
        const HANDLE file = CreateFileW(win32::WidePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // The count spans the whole call: 2999 sleeps of 10 ms, about 30 seconds, before the
            // error is returned.
            if (error == ERROR_ACCESS_DENIED && wait && ++pending < 3000) {
                Sleep(10);
                continue;
            }
            return LockFailure(name, wait ? win32::ErrorText(error) : std::string());
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(file, &info) ||
            (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
            CloseHandle(file);
            return LockFailure(name, "is a link or a folder, not a lock file; remove it");
        }
        OVERLAPPED at{};
        // The byte need not exist, as Windows locks ranges past the end of a file. Without wait, a
        // refusal returns at once with an empty cause.
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &at)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return LockFailure(name, wait ? win32::ErrorText(error) : std::string());
        }
        if (SameFile(file, name)) {
            s.file = file;
            s.token = lock_registry::Add(name);
            s.held = true;
            return {};
        }
        CloseHandle(file);
    }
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
