#pragma once
// A seam for tests: before each system step on a replaced file, a hook may play an error in
// place of the call (EIO at a chosen step, a full disk at the Nth write). The programs never
// set it; an unset hook costs one test.
#include <functional>
#include <string>

namespace colvane {

enum class FileStep {
    Create,     // the temporary file
    Nameless,   // a temporary file without a name (Linux O_TMPFILE); EOPNOTSUPP takes the named way
    Write,      // one write of bytes
    Sync,       // every byte to the disk
    KeepAside,  // the old target kept for a pair commit
    Name,       // a nameless temporary file gets its name
    Replace,    // the temporary file takes the target's name
    PutBack,    // the kept old target back in place
};

// Returns 0 to let the step run, or the errno value it fails with. `target` is as given to Open.
using FileFaultHook = std::function<int(FileStep step, const std::string& target)>;

// An empty hook clears the seam.
void SetFileFaultHook(FileFaultHook hook);
int PlayedFileFault(FileStep step, const std::string& target);

}  // namespace colvane
