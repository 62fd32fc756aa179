#include "platform/StandardStreams.h"

namespace colvane {

void UseBinaryStandardStreams() {}  // POSIX streams never translate line ends

}  // namespace colvane
