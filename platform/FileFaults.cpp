/*
 * Keeps one process-wide hook in a function-local static, built on first use, and asks it before a
 * file step.
 */
#include "platform/FileFaults.h"

#include <utility>

namespace colvane {

namespace {
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}
}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

int PlayedFileFault(FileStep step, const std::string& path, std::uint64_t offset) {
    const FileFaultHook& hook = Hook();
    return hook ? hook(step, path, offset) : 0;
}

}  // namespace colvane
