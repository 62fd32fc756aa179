#include "platform/ReplaceTarget.h"

#include <array>
#include <string_view>

#include <windows.h>

#include "platform/PathParts.h"
#include "platform/win32/SystemText.h"

namespace colvane {

namespace {

// "con", "com1.ini", "NUL .txt": the system opens the device, whatever the folder and extension.
bool IsDeviceName(const std::string& path) {
    std::string base = FileNamePart(path);
    base = base.substr(0, base.find('.'));
    while (!base.empty() && (base.back() == ' ' || base.back() == ':')) base.pop_back();
    for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view name : kNames) {
        if (base == name) return true;
    }
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    if (IsDeviceName(path)) return stamp;
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        stamp.exists = true;
        stamp.device = info.dwVolumeSerialNumber;
        stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        stamp.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                                   info.ftLastWriteTime.dwLowDateTime);
        stamp.links = info.nNumberOfLinks;
    }
    CloseHandle(file);
    return stamp;
}

Result<void> MayReplace(const std::string& path) {
    // Opening "com1" or "con" reaches the device, which may never answer.
    if (IsDeviceName(path)) return Failure{.file = path, .cause = "not a regular file", .kind = FailureKind::Write};
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    // Missing, or out of reach: the read or the replace that follows names the cause.
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Failure{.file = path, .cause = win32::ErrorText(ERROR_DIRECTORY), .kind = FailureKind::Write};
    if (attributes & FILE_ATTRIBUTE_DEVICE) return Failure{.file = path, .cause = "not a regular file", .kind = FailureKind::Write};
    // A replace would go through; the read-only attribute is the file's protection.
    if (attributes & FILE_ATTRIBUTE_READONLY) return Failure{.file = path, .cause = win32::ErrorText(ERROR_ACCESS_DENIED), .kind = FailureKind::Write};
    return {};
}

}  // namespace colvane
