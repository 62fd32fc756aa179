#include "platform/StandardStreams.h"

#include <cstdio>

namespace colvane {

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

void WriteErrorLine(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace colvane
