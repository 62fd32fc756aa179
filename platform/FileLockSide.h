#pragma once
// What each side's FileLock.cpp gives the portable FileLock: whether its handles hold a lock,
// letting go, and taking the lock file `lockName` (waiting for it, or not).
#include <string>

#include "platform/Failure.h"
#include "platform/FileLock.h"

namespace colvane {

bool LockHeld(const FileLock::System& system);
void ReleaseLock(FileLock::System& system);
Result<void> TakeLock(FileLock::System& system, const std::string& lockName, bool wait);

}  // namespace colvane
