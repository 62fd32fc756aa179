#include "platform/WholeFile.h"

#include <windows.h>

#include "platform/win32/SystemText.h"

namespace colvane {

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

WholeFile ReadWholeFile(const std::string& path) {
    WholeFile out;
    const auto fail = [&](DWORD error) {
        out.bytes.clear();
        out.failure = FileFailure{path, win32::ErrorText(error),
                                  error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
        return out;
    };
    // A folder does not open as a file here; say what it is rather than "access denied".
    if (KindOfPath(path) == PathKind::Folder) return fail(ERROR_DIRECTORY);
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
    // Sized from the file, so that a large definition is held once; a pipe grows as it goes.
    LARGE_INTEGER size{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
        out.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    }
    std::size_t used = 0;
    for (;;) {
        if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() + (1 << 16));
        const std::size_t room = out.bytes.size() - used;
        const DWORD ask = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
        DWORD got = 0;
        if (!ReadFile(file, out.bytes.data() + used, ask, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break;  // the writing end closed: the end of a pipe
            CloseHandle(file);
            return fail(error);
        }
        if (got == 0) break;
        used += got;
    }
    CloseHandle(file);
    out.bytes.resize(used);
    return out;
}

}  // namespace colvane
