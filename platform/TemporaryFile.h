#pragma once
// A file with given bytes in a folder of its own (owner only) under the system's temporary
// folder, removed with the object: for handing converted input to code that reads by path.
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"

namespace colvane {

class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Writes `bytes` to a new file called `name`; the failure, if any.
    std::optional<FileFailure> Create(const std::string& name, std::string_view bytes);
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

}  // namespace colvane
