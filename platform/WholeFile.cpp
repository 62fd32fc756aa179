#include "platform/WholeFile.h"

#include "platform/FileFaults.h"
#include "platform/InputFile.h"
#include "platform/ReplaceTarget.h"
#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

// The opened file to its end; `path` names it in a failure and for the fault seam.
Result<std::string> ReadToEnd(InputFile& file, const std::string& path) {
    const auto fail = [&](std::string cause) {
        return Failure{.file = path, .cause = std::move(cause), .kind = FailureKind::Open};
    };
    // Sized from the file, with one byte more so that the read which finds the end needs no
    // larger buffer: a large definition is held once. A pipe grows as it goes.
    std::string bytes;
    if (const std::optional<std::uint64_t> size = file.Size()) bytes.resize(static_cast<std::size_t>(*size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() + (1 << 16));
        if (const int played = PlayedFileFault(FileStep::Read, path, used)) return fail(SystemErrorText(played));
        Result<std::size_t> got = file.Read(bytes.data() + used, bytes.size() - used);
        if (!got) return fail(std::move(got.failure().cause));
        if (*got == 0) break;
        used += *got;
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
    // Taken before the open, so that a change made at any time during the read is seen.
    const FileStamp before = StampOf(path);
    InputFile file;
    if (Result<void> opened = file.Open(path); !opened) return std::move(opened).failure();
    Result<std::string> bytes = ReadToEnd(file, path);
    // Rewritten in place or replaced by a rename meanwhile: the bytes may be half of each.
    if (bytes && file.Size() && !before.SameFileAndContent(StampOf(path))) {
        return Failure{.file = path,
                       .cause = "the file changed while it was read (another program wrote it); read it again",
                       .kind = FailureKind::Open};
    }
    return bytes;
}

Result<std::string> ReadStandardInput(const std::string& name) {
    InputFile file;
    if (Result<void> opened = file.OpenStandardInput(name); !opened) return std::move(opened).failure();
    return ReadToEnd(file, name);
}

}  // namespace colvane
