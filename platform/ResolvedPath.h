#pragma once
// Where a path leads, links followed only where the kernel's protected_symlinks rule would follow
// them, whatever the system's setting: never a link in a sticky folder that others may write to
// when the link belongs to neither this user nor the folder's owner. On Windows the same holds
// for reparse points, by their owners' SIDs. Every file a run opens or replaces is reached so.
#include <string>

#include "platform/Failure.h"

namespace colvane {

// The absolute path with every link resolved; its last part need not exist (a file to be made,
// or the file a dangling link names). The failure: a link the rule refuses, or too many links.
Result<std::string> ResolvePath(const std::string& path);

// The file a replace of `target` reaches, resolved as ResolvePath resolves it, and only when
// MayReplace lets it be replaced; the failure of either.
Result<std::string> ResolveReplaceTarget(const std::string& target);

// Whether two paths name one file: the same file by identity when one of them exists, else
// the same resolved path. A path the rule refuses names no file.
bool NameSameFile(const std::string& a, const std::string& b);

}  // namespace colvane
