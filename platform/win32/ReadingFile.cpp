/*
 * Opens a file as a binary C stream for reading, with the system's text as the reason for a
 * failure, and tells the size of an open stream's file.
 */
#include "platform/ReadingFile.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane {

// Opened with CreateFileA, so that the cause is the system's message, as for every other file.
std::FILE* OpenForReading(const std::string& path, std::string& reason) {
    // CreateFileA would refuse a folder with a mere denial of access, so folders are caught first.
    // A missing path passes through here and gets its reason from CreateFileA.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = win32::ErrorText(ERROR_DIRECTORY);
        return nullptr;
    }
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = win32::ErrorText(GetLastError());
        return nullptr;
    }
    // On success the descriptor owns the handle, and the stream then owns the descriptor, so
    // fclose releases all three.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_RDONLY);
    std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
    if (file == nullptr) {
        reason = win32::ErrorText(ERROR_TOO_MANY_OPEN_FILES);
        // Only the outermost owner is closed: _close also closes the handle, and a second
        // CloseHandle would hit a handle already released.
        if (fd < 0) CloseHandle(handle);
        else _close(fd);
    }
    return file;
}

std::uint64_t SizeOfOpenFile(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    LARGE_INTEGER size{};
    // Pipes and consoles have no size to ask for and give 0.
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace colvane
