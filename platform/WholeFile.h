#pragma once
// Reading a file whole and telling what a path names: the one way every caller reads a file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Failure.h"
#include "platform/ReplaceTarget.h"

namespace colvane {

enum class PathKind { Missing, File, Folder, Other };

// What the path names now, links followed.
PathKind KindOfPath(const std::string& path);

enum class WriteAccess { Allowed, ReadOnlyFile, ProtectedFolder };

// Whether a file may be written at path: an existing file must not be read-only, a new one
// needs a folder that takes files. Permission bits count even for a privileged user.
WriteAccess WriteAccessAt(const std::string& path);

// The most bytes any input may hold: a definition or an INI file larger than this is refused
// before it is read (from a pipe, once this much has come), so that no input takes all memory.
inline constexpr std::uint64_t kMostInputBytes = std::uint64_t{2} << 30;  // 2 GiB

// The file's bytes. A folder, a missing file or a read error in the middle is a failure
// (a missing file has Failure::missing set); a short read is never taken as the end. Only a
// regular file or a pipe is read (a device such as /dev/zero would never end), links followed
// as ResolvePath follows them, and never more than kMostInputBytes.
Result<std::string> ReadWholeFile(const std::string& path);
// Standard input to its end, read as ReadWholeFile reads a file (whatever it is, within the
// same bound); `name` names it in a failure.
Result<std::string> ReadStandardInput(const std::string& name);

// The file's bytes handed to `take` in order, at most `piece` bytes at a time, read as
// ReadWholeFile reads it whole: the same files refused, the same bound, and a file another
// program changed while it was read is a failure too. `before`, when given, gets the stamp taken before the open, and a
// failure comes when the file is no longer the one it stamps (a reader that reads twice).
Result<void> ReadFilePieces(const std::string& path, std::size_t piece, const std::function<void(std::string_view)>& take,
                            std::optional<FileStamp>* before = nullptr);

}  // namespace colvane
