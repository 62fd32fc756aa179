#include "platform/WholeFile.h"

#include <new>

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
    const auto tooLarge = [&] {
        return fail("larger than " + std::to_string(kMostInputBytes >> 30) + " GiB (" + std::to_string(kMostInputBytes) +
                    " bytes), the most an input may hold");
    };
    std::size_t used = 0;
    const auto noMemory = [&] {
        return fail("not enough memory to hold it (" + std::to_string(used) + " bytes read)");
    };
    // Sized from the file, with one byte more so that the read which finds the end needs no
    // larger buffer: a large definition is held once. A pipe grows as it goes.
    if (const std::optional<std::uint64_t> size = file.Size()) {
        if (*size > kMostInputBytes) return tooLarge();
        try {
            out.bytes.resize(static_cast<std::size_t>(*size) + 1);
        } catch (const std::bad_alloc&) {
            return noMemory();
        }
    }
    for (;;) {
        if (used > kMostInputBytes) return tooLarge();
        if (used == out.bytes.size()) {
            try {
                out.bytes.resize(out.bytes.size() + (1 << 16));
            } catch (const std::bad_alloc&) {
                return noMemory();
            }
        }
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
        out.failure = Failure{.file = path,
                              .cause = "the file changed while it was read (another program wrote it); read it again",
                              .kind = FailureKind::Open};
    }
    return out;
}

WholeFile ReadStandardInput(const std::string& name) {
    InputFile file;
    std::optional<Failure> opened = file.OpenStandardInput(name);
    return ReadToEnd(file, std::move(opened), name);
}

}  // namespace colvane
