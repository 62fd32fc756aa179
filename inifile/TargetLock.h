#pragma once
// What a pass does with the INI file it will replace before it reads it: refuses a target that
// may not be replaced, takes the file's lock so that another run waits for this one, and
// stamps the file, so that a change another program makes from then on fails the save.
#include <string>

#include "platform/Failure.h"
#include "platform/FileLock.h"
#include "platform/ReplaceTarget.h"

namespace colvane {

inline Result<void> LockTarget(const std::string& path, FileLock& lock, FileStamp& stamp) {
    // Before any read: a FIFO or a device would hang or never end.
    if (Result<void> may = MayReplace(path); !may) return may;
    if (Result<void> locked = lock.Lock(path); !locked) {
        Failure failure = std::move(locked).failure();
        failure.file = path;  // the lock file is ours; the user asked for this one
        return failure;
    }
    // Taken before the read, so that a change made during it counts as a change.
    stamp = StampOf(path);
    return {};
}

}  // namespace colvane
