#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <windows.h>

#include "platform/PathParts.h"
#include "platform/ReadFault.h"
#include "platform/win32/SystemText.h"

namespace colvane {

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

// The read-only attribute is the file's protection; a folder takes files unless the system
// refuses a file made in it, which is what is tried, so that its security counts as well.
WriteAccess WriteAccessAt(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? WriteAccess::ReadOnlyFile : WriteAccess::Allowed;
    }
    std::string folder = DirectoryPart(path);
    if (folder.empty()) folder = ".\\";
    const DWORD folderAttributes = GetFileAttributesW(win32::WidePath(folder).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES || (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return WriteAccess::ProtectedFolder;
    }
    wchar_t probe[MAX_PATH];
    if (GetTempFileNameW(win32::WidePath(folder).c_str(), L"cvw", 0, probe) == 0) return WriteAccess::ProtectedFolder;
    DeleteFileW(probe);
    return WriteAccess::Allowed;
}

namespace {

// Reads the handle to its end; `name` names it in the failure. Closes it when `owned`.
WholeFile ReadAll(HANDLE file, const std::string& name, bool owned) {
    WholeFile out;
    const auto fail = [&](DWORD error) {
        if (owned) CloseHandle(file);
        out.bytes.clear();
        out.failure = FileFailure{name, win32::ErrorText(error),
                                  error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
        return out;
    };
    // Sized from the file, so that a large definition is held once; a pipe grows as it goes.
    LARGE_INTEGER size{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
        out.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    }
    const std::optional<std::size_t> limit = InjectedReadLimit(name);
    std::size_t used = 0;
    for (;;) {
        if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() + (1 << 16));
        std::size_t room = out.bytes.size() - used;
        if (limit) {
            if (used >= *limit) {
                // The seam plays the POSIX side's EIO, so that both sides name it alike.
                if (owned) CloseHandle(file);
                out.bytes.clear();
                out.failure = FileFailure{name, std::strerror(EIO), false};
                return out;
            }
            room = std::min(room, *limit - used);
        }
        const DWORD ask = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
        DWORD got = 0;
        if (!ReadFile(file, out.bytes.data() + used, ask, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break;  // the writing end closed: the end of a pipe
            return fail(error);
        }
        if (got == 0) break;
        used += got;
    }
    if (owned) CloseHandle(file);
    out.bytes.resize(used);
    return out;
}

WholeFile Failed(const std::string& path, DWORD error) {
    WholeFile out;
    out.failure = FileFailure{path, win32::ErrorText(error), error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
    return out;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path) {
    // A folder does not open as a file here; say what it is rather than "access denied".
    if (KindOfPath(path) == PathKind::Folder) return Failed(path, ERROR_DIRECTORY);
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed(path, GetLastError());
    return ReadAll(file, path, true);
}

WholeFile ReadStandardInput(const std::string& name) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) return Failed(name, ERROR_INVALID_HANDLE);
    return ReadAll(input, name, false);
}

}  // namespace colvane
