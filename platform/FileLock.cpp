/*
 * Keeps a process-wide table of lock names, each with the thread that added it, behind one mutex,
 * and passes FileLock's calls on to the system side under the file's name plus ".lock". The token
 * from Add is what Remove needs later.
 */
#include "platform/FileLock.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/FileLockSide.h"
#include "platform/ResolvedPath.h"

namespace colvane::lock_registry {

namespace {
struct Held {
    std::mutex mutex;
    std::map<unsigned long long, std::pair<std::string, std::thread::id>> locks;
    unsigned long long next = 1;
};
Held& TheLocks() {
    static Held held;
    return held;
}
}  // namespace

// A name added by another thread gives false.
bool HeldByThisThread(const std::string& name) {
    Held& held = TheLocks();
    const std::lock_guard<std::mutex> hold(held.mutex);
    for (const auto& [token, lock] : held.locks) {
        if (lock.first == name && lock.second == std::this_thread::get_id()) return true;
    }
    return false;
}

// Entries go by token, not by name, so the same name may stand here more than once and Remove
// drops just the one.
unsigned long long Add(const std::string& name) {
    Held& held = TheLocks();
    const std::lock_guard<std::mutex> hold(held.mutex);
    const unsigned long long token = held.next++;
    held.locks.emplace(token, std::make_pair(name, std::this_thread::get_id()));
    return token;
}

void Remove(unsigned long long token) {
    Held& held = TheLocks();
    const std::lock_guard<std::mutex> hold(held.mutex);
    held.locks.erase(token);
}

}  // namespace colvane::lock_registry

namespace colvane {

bool FileLock::locked() const { return LockHeld(*system_); }

// An earlier lock is let go first, even when the path then cannot be resolved.
Result<void> FileLock::Lock(const std::string& path) {
    Unlock();
    const Result<std::string> resolved = ResolvePath(path);
    if (!resolved) return resolved.failure();
    return TakeLock(*system_, *resolved + ".lock", true);
}

bool FileLock::TryLock(const std::string& resolvedPath) {
    Unlock();
    return TakeLock(*system_, resolvedPath + ".lock", false).ok();
}

void FileLock::Unlock() { ReleaseLock(*system_); }

}  // namespace colvane
