#pragma once
// An exclusive lock between runs that read, merge and replace the same file, held from the read
// to the replace: on "PATH.lock" beside the file, since the replace gives the file itself a new
// identity. A second run waits for the first. The holder removes the lock file when it lets go,
// and a run that locked a lock file already removed tries again, so no two runs hold it at once.
#include <memory>
#include <string>

#include "platform/Failure.h"

namespace colvane {

class FileLock {
public:
    FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();  // unlocks

    // Waits for the lock of `path`; the failure when its lock file cannot be made.
    Result<void> Lock(const std::string& path);
    void Unlock();
    bool locked() const;

private:
    struct System;
    std::unique_ptr<System> system_;
};

}  // namespace colvane
