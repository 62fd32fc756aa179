#include "platform/StandardStreams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace colvane {

// In text mode the C runtime writes every LF as CR LF, so scripts would read other bytes than on POSIX.
void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace colvane
