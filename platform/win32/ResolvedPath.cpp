#include "platform/ResolvedPath.h"

#include <vector>

#include <windows.h>

#include "platform/PathParts.h"
#include "platform/win32/SystemText.h"

namespace colvane {

namespace {

// Owners whose links every user follows: the system and the administrators (who make the
// system's own junctions).
bool TrustedOwner(const std::string& sid) {
    return sid == "S-1-5-18" || sid == "S-1-5-32-544" || sid.rfind("S-1-5-80-", 0) == 0;
}

std::string FullPath(const std::string& path) {
    const std::wstring wide = win32::WidePath(path);
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    return length > 0 && length < full.size() ? win32::Utf8Name(std::wstring_view(full.data(), length)) : path;
}

// The path with its links resolved, "\\?\" taken off; empty when it cannot be opened.
std::string FinalPath(const std::string& path) {
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= final.size()) return {};
    std::string text = win32::Utf8Name(std::wstring_view(final.data(), length));
    if (text.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + text.substr(8);
    if (text.rfind("\\\\?\\", 0) == 0) return text.substr(4);
    return text;
}

}  // namespace

Result<std::string> ResolvePath(const std::string& path) {
    const std::string full = FullPath(path);
    // A device ("com1.ini" is "\\.\COM1"): opened, it may never answer; the callers refuse it.
    if (full.rfind("\\\\.\\", 0) == 0) return full;
    // Each reparse point on the way (a symbolic link, a junction) is followed only when this
    // user, the folder's owner or the system owns it.
    const std::string user = win32::ThisUser();
    std::vector<std::string> prefixes;
    for (std::size_t at = full.find_first_of("\\/", 3); at != std::string::npos; at = full.find_first_of("\\/", at + 1))
        prefixes.push_back(full.substr(0, at));
    prefixes.push_back(full);
    for (const std::string& prefix : prefixes) {
        const DWORD attributes = GetFileAttributesW(win32::WidePath(prefix).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) continue;
        const std::string owner = win32::OwnerOf(prefix);
        const std::string folderOwner = win32::OwnerOf(DirectoryPart(prefix));
        if (!owner.empty() && owner != user && owner != folderOwner && !TrustedOwner(owner)) {
            return Failure{.file = path,
                                  .cause = "the link " + QuotedName(prefix) +
                                           " is not followed: it belongs to neither this user, nor the owner of its "
                                           "folder, nor the system",
                                  .kind = FailureKind::Open};
        }
    }
    // Links resolved, so that every name of one file gives one path; a file not made yet is
    // named in its folder's resolved path.
    std::string final = FinalPath(full);
    if (final.empty()) {
        const std::string folder = FinalPath(DirectoryPart(full));
        final = folder.empty() ? full : folder + (folder.back() == '\\' ? "" : "\\") + FileNamePart(full);
    }
    return final;
}

}  // namespace colvane
