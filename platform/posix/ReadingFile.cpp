/*
 * Opens files for binary reading, refusing folders, and gives the size of an open regular file.
 */
#include "platform/ReadingFile.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace colvane {

std::FILE* OpenForReading(const std::string& path, std::string& reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return nullptr;
    }
    // On Linux fopen can open a folder for reading and only the first read fails, so the folder is
    // refused here.
    struct stat st {};
    if (fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        reason = std::strerror(EISDIR);
        return nullptr;
    }
    return file;
}

std::uint64_t SizeOfOpenFile(std::FILE* file) {
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace colvane
