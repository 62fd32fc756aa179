/*
 * Asks fstat for an open file's size; 0 also stands for a pipe or failure.
 */
#include "platform/OpenFileSize.h"

#include <sys/stat.h>

namespace colvane {

std::uint64_t SizeOfOpenFile(std::FILE* file) {
    struct stat st {};
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace colvane
