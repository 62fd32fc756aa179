#pragma once
// The one fault seam, for tests: before each system step on a file (a replaced file, or one
// read whole), a hook may play an error in place of the call: EIO at a chosen step, a full
// disk past a byte offset, a read that fails after so many bytes. The portable code plays it,
// the same on every system; the programs never set it, and an unset hook costs one test.
#include <cstdint>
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
    Read,       // one read of a file read whole
    Note,       // the note of a pair replace, before its renames
    Repair,     // one step (a rename, a removal, the note rewritten) of a repair of a pair; `path` the file it acts on
};

// Returns 0 to let the step run, or the errno value it fails with. `path` is as given to Open
// or ReadWholeFile; `offset` is where the file stands in bytes: for a write, its size once the
// write is done; for a read, the bytes read before it; 0 for the other steps.
using FileFaultHook = std::function<int(FileStep step, const std::string& path, std::uint64_t offset)>;

// An empty hook clears the seam.
void SetFileFaultHook(FileFaultHook hook);
int PlayedFileFault(FileStep step, const std::string& path, std::uint64_t offset = 0);

}  // namespace colvane
