#include "platform/ReplacingFile.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/PathParts.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/WriteLimit.h"

namespace colvane {

namespace {
std::atomic<std::uint64_t> writeLimit{0};  // 0: none
std::atomic<unsigned> tempCounter{0};

HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

std::string LastErrorText() { return win32::ErrorText(GetLastError()); }
}  // namespace

void win32::SetWriteLimitForTesting(std::optional<std::uint64_t> bytes) { writeLimit = bytes ? *bytes + 1 : 0; }

std::string SystemErrorText(int error) { return std::strerror(error); }

ReplacingFile::~ReplacingFile() { Abandon(); }

void ReplacingFile::Fail(const std::string& cause) {
    if (error_.empty()) error_ = cause;
}

bool ReplacingFile::Open(const std::string& target) {
    Abandon();
    error_.clear();
    target_ = target;
    // A full path: the replace calls refuse some relative names ("Directory name invalid" under Wine).
    char full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(target.c_str(), sizeof full, full, nullptr);
    actual_ = length > 0 && length < sizeof full ? std::string(full, length) : target;
    // A replace would go through, but a file marked read-only, a folder or a device must stay
    // as it is; the refusal carries the system's own message.
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            Fail(win32::ErrorText(ERROR_DIRECTORY));
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_DEVICE) {
            Fail("not a regular file");
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            Fail(win32::ErrorText(ERROR_ACCESS_DENIED));
            return false;
        }
    }
    // In the target's folder, so that the replace stays on one volume; CREATE_NEW never takes
    // over a file someone else made under the same name.
    const std::string folder = DirectoryPart(actual_);
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".colvane-%lx-%x", GetCurrentProcessId(), tempCounter.fetch_add(1));
        temp_ = folder + name;
        handle = CreateFileA(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        Fail(LastErrorText());
        temp_.clear();
        return false;
    }
    // The class keeps a C stream; it wraps the handle, and every write goes through WriteFile.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    file_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
    if (file_ == nullptr) {
        Fail(SystemErrorText(errno));
        if (fd < 0) CloseHandle(handle);
        else _close(fd);
        DeleteFileA(temp_.c_str());
        temp_.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (file_ == nullptr) {
        Fail("the file is not open");
        return false;
    }
    if (failed()) return false;
    const HANDLE handle = HandleOf(file_);
    if (const std::uint64_t limit = writeLimit; limit != 0) {
        LARGE_INTEGER size{};
        GetFileSizeEx(handle, &size);
        if (static_cast<std::uint64_t>(size.QuadPart) + bytes.size() >= limit) {
            Fail(win32::ErrorText(ERROR_DISK_FULL));
            return false;
        }
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD ask = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(handle, bytes.data() + done, ask, &put, nullptr) || put == 0) {
            Fail(LastErrorText());
            return false;
        }
        done += put;
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (file_ == nullptr) {
        Fail("the file is not open");
        return false;
    }
    if (!failed() && !FlushFileBuffers(HandleOf(file_))) Fail(LastErrorText());
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail(SystemErrorText(errno));
    if (!failed()) {
        // ReplaceFileA keeps the target whole when it fails and carries over its attributes and
        // security; a new target has nothing to keep, so a moving write-through rename does.
        bool replaced;
        if (GetFileAttributesA(actual_.c_str()) != INVALID_FILE_ATTRIBUTES) {
            replaced = ReplaceFileA(actual_.c_str(), temp_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                    nullptr) != 0;
        } else {
            replaced = MoveFileExA(temp_.c_str(), actual_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }
        if (!replaced) Fail(LastErrorText());
    }
    if (failed()) {
        DeleteFileA(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    return true;
}

void ReplacingFile::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        DeleteFileA(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace colvane
