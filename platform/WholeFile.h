#pragma once
// Reading a file whole and telling what a path names: the one way every caller reads a file.
#include <string>

#include "platform/Failure.h"

namespace colvane {

enum class PathKind { Missing, File, Folder, Other };

// What the path names now, links followed.
PathKind KindOfPath(const std::string& path);

enum class WriteAccess { Allowed, ReadOnlyFile, ProtectedFolder };

// Whether a file may be written at path: an existing file must not be read-only, a new one
// needs a folder that takes files. Permission bits count even for a privileged user.
WriteAccess WriteAccessAt(const std::string& path);

// The file's bytes. A folder, a missing file or a read error in the middle is a failure
// (a missing file has Failure::missing set); a short read is never taken as the end.
Result<std::string> ReadWholeFile(const std::string& path);
// Standard input to its end, read as ReadWholeFile reads a file; `name` names it in a failure.
Result<std::string> ReadStandardInput(const std::string& name);

}  // namespace colvane
