#pragma once
// A file opened for reading, the system part of ReadWholeFile: each side (platform/posix,
// platform/win32) opens, sizes and reads it; the loop and the fault seam are portable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Failure.h"

namespace colvane {

class InputFile {
public:
    InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // A folder, a missing file (failure.missing) or any refusal of the system is the failure.
    Result<void> Open(const std::string& path);
    // The program's standard input, left open at the end; `name` names it in a failure.
    Result<void> OpenStandardInput(const std::string& name);
    // The size of a plain file; nothing for a pipe or a device, which grow as they are read.
    std::optional<std::uint64_t> Size() const { return size_; }
    // Up to `size` bytes: how many were read, 0 at the end; a failure holds the system's cause
    // alone (the caller names the file).
    Result<std::size_t> Read(char* buffer, std::size_t size);

private:
    struct System;
    std::unique_ptr<System> system_;
    std::optional<std::uint64_t> size_;
};

}  // namespace colvane
