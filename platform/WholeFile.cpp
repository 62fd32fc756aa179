#include "platform/WholeFile.h"

#include <memory>
#include <new>

#include "platform/FileFaults.h"
#include "platform/InputFile.h"
#include "platform/ReplaceTarget.h"
#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

Failure TooLarge(const std::string& path) {
    return Failure{.file = path,
                   .cause = "larger than " + std::to_string(kMostInputBytes >> 30) + " GiB (" +
                            std::to_string(kMostInputBytes) + " bytes), the most an input may hold",
                   .kind = FailureKind::Open};
}

// The opened file to its end; `path` names it in a failure and for the fault seam.
Result<std::string> ReadToEnd(InputFile& file, const std::string& path) {
    const auto fail = [&](std::string cause) {
        return Failure{.file = path, .cause = std::move(cause), .kind = FailureKind::Open};
    };
    const auto tooLarge = [&] { return TooLarge(path); };
    std::size_t used = 0;
    const auto noMemory = [&] {
        return fail("not enough memory to hold it (" + std::to_string(used) + " bytes read)");
    };
    // Sized from the file, with one byte more so that the read which finds the end needs no
    // larger buffer: a large definition is held once. A pipe grows as it goes.
    std::string bytes;
    if (const std::optional<std::uint64_t> size = file.Size()) {
        if (*size > kMostInputBytes) return tooLarge();
        try {
            bytes.resize(static_cast<std::size_t>(*size) + 1);
        } catch (const std::bad_alloc&) {
            return noMemory();
        }
    }
    for (;;) {
        if (used > kMostInputBytes) return tooLarge();
        if (used == bytes.size()) {
            try {
                bytes.resize(bytes.size() + (1 << 16));
            } catch (const std::bad_alloc&) {
                return noMemory();
            }
        }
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

namespace {

Failure ChangedWhileRead(const std::string& path) {
    return Failure{.file = path,
                   .cause = "the file changed while it was read (another program wrote it); read it again",
                   .kind = FailureKind::Open};
}

}  // namespace

Result<void> ReadFilePieces(const std::string& path, std::size_t piece, const std::function<void(std::string_view)>& take,
                            std::optional<FileStamp>* before) {
    const FileStamp stamp = StampOf(path);
    if (before != nullptr && *before && !(*before)->SameFileAndContent(stamp)) return ChangedWhileRead(path);
    if (before != nullptr) *before = stamp;
    InputFile file;
    if (Result<void> opened = file.Open(path); !opened) return std::move(opened).failure();
    if (file.Size() && *file.Size() > kMostInputBytes) return TooLarge(path);
    const auto buffer = std::make_unique_for_overwrite<char[]>(piece);
    std::size_t read = 0;
    for (;;) {
        if (read > kMostInputBytes) return TooLarge(path);
        if (const int played = PlayedFileFault(FileStep::Read, path, read))
            return Failure{.file = path, .cause = SystemErrorText(played), .kind = FailureKind::Open};
        Result<std::size_t> got = file.Read(buffer.get(), piece);
        if (!got) return Failure{.file = path, .cause = std::move(got.failure().cause), .kind = FailureKind::Open};
        if (*got == 0) break;
        read += *got;
        take(std::string_view(buffer.get(), *got));
    }
    if (file.Size() && !stamp.SameFileAndContent(StampOf(path))) return ChangedWhileRead(path);
    return {};
}

Result<std::string> ReadWholeFile(const std::string& path) {
    // Taken before the open, so that a change made at any time during the read is seen.
    const FileStamp before = StampOf(path);
    InputFile file;
    if (Result<void> opened = file.Open(path); !opened) return std::move(opened).failure();
    Result<std::string> bytes = ReadToEnd(file, path);
    // Rewritten in place or replaced by a rename meanwhile: the bytes may be half of each.
    if (bytes && file.Size() && !before.SameFileAndContent(StampOf(path))) return ChangedWhileRead(path);
    return bytes;
}

Result<std::string> ReadStandardInput(const std::string& name) {
    InputFile file;
    if (Result<void> opened = file.OpenStandardInput(name); !opened) return std::move(opened).failure();
    return ReadToEnd(file, name);
}

}  // namespace colvane
