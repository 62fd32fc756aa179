/*
 * Asks Windows for the size of the file behind a C stream; 0 can also mean a pipe, a console or a
 * failed query.
 */
#include "platform/OpenFileSize.h"

#include <io.h>
#include <windows.h>

namespace colvane {

std::uint64_t SizeOfOpenFile(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    LARGE_INTEGER size{};
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace colvane
