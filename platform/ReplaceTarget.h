#pragma once
// What a file that is read, merged and replaced whole must be, checked before anything reads
// it, and how a run tells that another program changed it between the read and the replace.
#include <cstdint>
#include <string>

#include "platform/Failure.h"

namespace colvane {

// A file as one moment saw it, links followed: which file it is, its size and modification time.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t file = 0;   // the inode, or the file index on Windows
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in the system's finest unit
    std::uint64_t links = 0;    // hard links; not part of the comparison

    bool SameFileAndContent(const FileStamp& other) const {
        return exists == other.exists && device == other.device && file == other.file && size == other.size &&
               modified == other.modified;
    }
};

FileStamp StampOf(const std::string& path);

// Done when the target may be replaced: a missing file or a dangling link is fine. A failure
// naming the cause when it may not: it is no regular file (a folder, a FIFO, a device, a link
// to one; on Windows also a device name such as "con" or "com1", whatever its extension), or
// its permission bits make it read-only, which holds for a privileged user too. Cheap, and it
// reads nothing, so it comes before any read of the target.
Result<void> MayReplace(const std::string& path);

}  // namespace colvane
