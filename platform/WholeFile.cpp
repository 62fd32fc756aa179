#include "platform/WholeFile.h"

#include <memory>

#include "platform/FileFaults.h"
#include "platform/InputFile.h"
#include "platform/ReplaceTarget.h"
#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

// The opened file to its end; `path` names it in a failure and for the fault seam.
WholeFile ReadToEnd(InputFile& file, std::optional<Failure> opened, const std::string& path) {
    WholeFile out;
    if (opened) {
        out.failure = std::move(opened);
        return out;
    }
    const auto fail = [&](std::string cause) {
        out.bytes.clear();
        out.bytes.shrink_to_fit();
        out.failure = Failure{.file = path, .cause = std::move(cause), .kind = FailureKind::Open};
        return out;
    };
    // Sized from the file, with one byte more so that the read which finds the end needs no
    // larger buffer: a large definition is held once. A pipe grows as it goes.
    if (const std::optional<std::uint64_t> size = file.Size()) out.bytes.resize(static_cast<std::size_t>(*size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() + (1 << 16));
        if (const int played = PlayedFileFault(FileStep::Read, path, used)) return fail(SystemErrorText(played));
        std::size_t got = 0;
        std::string cause;
        if (!file.Read(out.bytes.data() + used, out.bytes.size() - used, got, cause)) return fail(std::move(cause));
        if (got == 0) break;
        used += got;
    }
    out.bytes.resize(used);
    return out;
}

}  // namespace

namespace {

Failure ChangedWhileRead(const std::string& path) {
    return Failure{.file = path,
                   .cause = "the file changed while it was read (another program wrote it); read it again",
                   .kind = FailureKind::Open};
}

}  // namespace

std::optional<Failure> ReadFilePieces(const std::string& path, std::size_t piece,
                                      const std::function<void(std::string_view)>& take, std::optional<FileStamp>* before) {
    const FileStamp stamp = StampOf(path);
    if (before != nullptr && *before && !(*before)->SameFileAndContent(stamp)) return ChangedWhileRead(path);
    if (before != nullptr) *before = stamp;
    InputFile file;
    if (std::optional<Failure> opened = file.Open(path)) return opened;
    const auto buffer = std::make_unique_for_overwrite<char[]>(piece);
    std::size_t read = 0;
    for (;;) {
        if (const int played = PlayedFileFault(FileStep::Read, path, read))
            return Failure{.file = path, .cause = SystemErrorText(played), .kind = FailureKind::Open};
        std::size_t got = 0;
        std::string cause;
        if (!file.Read(buffer.get(), piece, got, cause)) return Failure{.file = path, .cause = std::move(cause), .kind = FailureKind::Open};
        if (got == 0) break;
        read += got;
        take(std::string_view(buffer.get(), got));
    }
    if (file.Size() && !stamp.SameFileAndContent(StampOf(path))) return ChangedWhileRead(path);
    return std::nullopt;
}

WholeFile ReadWholeFile(const std::string& path) {
    // Taken before the open, so that a change made at any time during the read is seen.
    const FileStamp before = StampOf(path);
    InputFile file;
    std::optional<Failure> opened = file.Open(path);
    WholeFile out = ReadToEnd(file, std::move(opened), path);
    // Rewritten in place or replaced by a rename meanwhile: the bytes may be half of each.
    if (out.ok() && file.Size() && !before.SameFileAndContent(StampOf(path))) {
        out.bytes.clear();
        out.bytes.shrink_to_fit();
        out.failure = ChangedWhileRead(path);
    }
    return out;
}

WholeFile ReadStandardInput(const std::string& name) {
    InputFile file;
    std::optional<Failure> opened = file.OpenStandardInput(name);
    return ReadToEnd(file, std::move(opened), name);
}

}  // namespace colvane
