#pragma once
// A fault seam for tests: while a ReadFault lives, ReadWholeFile of its path reads the first
// `afterBytes` bytes and then fails with an I/O error, as a failing disk or share would.
#include <cstddef>
#include <optional>
#include <string>

namespace colvane {

class ReadFault {
public:
    ReadFault(std::string path, std::size_t afterBytes);
    ~ReadFault();
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;
};

// How many bytes of `path` ReadWholeFile may still read before the injected error, if any.
std::optional<std::size_t> InjectedReadLimit(const std::string& path);

}  // namespace colvane
