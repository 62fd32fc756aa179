#pragma once
// A file that could not be opened, read or written, with the system's cause.
#include <string>

namespace colvane {

struct FileFailure {
    std::string file;      // the path, as the system spells it
    std::string reason;    // the system's cause
    bool missing = false;  // the file does not exist; a reader may take that as empty
};

}  // namespace colvane
