#pragma once
// What a pass does with the INI file it will replace before it reads it: refuses a target that
// may not be replaced, takes the file's lock so that another run waits for this one, and
// stamps the file, so that a change another program makes from then on fails the save.
#include <optional>
#include <string>

#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/ReplaceTarget.h"

namespace colvane {

inline std::optional<Failure> LockTarget(const std::string& path, FileLock& lock, FileStamp& stamp) {
    // Before any read: a FIFO or a device would hang or never end.
    if (std::optional<Failure> refused = RefusedTarget(path)) return refused;
    if (std::optional<Failure> failure = lock.Lock(path)) {
        failure->file = path;  // the lock file is ours; the user asked for this one
        return failure;
    }
    // Taken before the read, so that a change made during it counts as a change.
    stamp = StampOf(path);
    return std::nullopt;
}

}  // namespace colvane
