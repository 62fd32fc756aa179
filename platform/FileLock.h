#pragma once
// An exclusive lock between runs that read, merge and replace the same file, or replace the
// same class pair, held from the read to the replace. It belongs to the file the path reaches
// (links followed as ResolvePath follows them, whether the file exists yet or not), so that
// every name of one file takes one lock: "FILE.lock" beside that file, since the replace gives
// the file itself a new identity. The lock file carries no instructions, only exclusion: it is
// opened without following a link and is readable by every user, so any user who may write the
// file may take it, and a lock a killed run left is free. Where that name holds no lock file this
// run can open (a link, a folder, another user's unreadable file), the run locks the folder
// instead, which every lock file's holder there shares. The holder removes the lock file when it
// lets go; a run that locked a lock file already removed tries again, so no two runs hold it.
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

    // Waits for the lock of `path`; the failure when it cannot be had (a link the rule refuses,
    // a lock file that cannot be made).
    Result<void> Lock(const std::string& path);
    // The lock of a path ResolvePath gave, without waiting: true when taken now, or when this
    // thread holds it already (a repair inside the run that holds it).
    bool TryLock(const std::string& resolvedPath);
    void Unlock();
    bool locked() const;

    struct System;  // the side's handles

private:
    std::unique_ptr<System> system_;
};

// The locks this process holds, by lock name, and which thread holds each: shared by both sides.
namespace lock_registry {
bool HeldByThisThread(const std::string& name);
// A token for Remove, which any thread may call.
unsigned long long Add(const std::string& name);
void Remove(unsigned long long token);
}  // namespace lock_registry

}  // namespace colvane
