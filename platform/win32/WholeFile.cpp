/*
 * Answers what a path is and whether it can be written, and reads input files or standard input
 * through Win32 handles. An InputFile starts without a handle; Open or OpenStandardInput must
 * succeed before Read is called. Both set size_ only for disk files, so a pipe or console leaves
 * it as it was. Failures carry the system's message from ErrorText.
 */
#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <windows.h>

#include "platform/InputFile.h"
#include "platform/PathParts.h"
#include "platform/win32/SystemText.h"

namespace colvane {

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    // Any failed query gives Missing, whatever its cause.
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

// The read-only attribute is the file's protection; a folder takes files unless the system
// refuses a file made in it, which is what is tried, so that its security counts as well.
WriteAccess WriteAccessAt(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win32::WidePath(path).c_str());
    // An existing file is settled by its attribute alone; a missing path or a folder goes on to
    // the folder test.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? WriteAccess::ReadOnlyFile : WriteAccess::Allowed;
    }
    std::string folder = DirectoryPart(path);
    if (folder.empty()) folder = ".\\";
    const DWORD folderAttributes = GetFileAttributesW(win32::WidePath(folder).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES || (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return WriteAccess::ProtectedFolder;
    }
    wchar_t probe[MAX_PATH];
    // With 0 as the unique number the system picks a free name and creates the file, so success
    // leaves a real file that must be deleted.
    if (GetTempFileNameW(win32::WidePath(folder).c_str(), L"cvw", 0, probe) == 0) return WriteAccess::ProtectedFolder;
    DeleteFileW(probe);
    return WriteAccess::Allowed;
}

struct InputFile::System {
    HANDLE file = INVALID_HANDLE_VALUE;
    bool owned = true;  // standard input stays open
};

InputFile::InputFile() : system_(std::make_unique<System>()) {}

InputFile::~InputFile() {
    // The handle is still invalid if nothing was opened, and a borrowed standard handle is not
    // closed.
    if (system_->file != INVALID_HANDLE_VALUE && system_->owned) CloseHandle(system_->file);
}

Result<void> InputFile::OpenStandardInput(const std::string& name) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A process without standard input gets null, a failed query gets INVALID_HANDLE_VALUE.
    if (input == nullptr || input == INVALID_HANDLE_VALUE)
        return Failure{.file = name, .cause = win32::ErrorText(ERROR_INVALID_HANDLE), .kind = FailureKind::Open};
    system_->file = input;
    system_->owned = false;
    LARGE_INTEGER size{};
    if (GetFileType(input) == FILE_TYPE_DISK && GetFileSizeEx(input, &size)) size_ = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

Result<void> InputFile::Open(const std::string& path) {
    const auto fail = [&](DWORD error) {
        // Only these two codes set missing, so a folder or a denied file is reported as present
        // but unopenable.
        return Failure{.file = path, .cause = win32::ErrorText(error), .kind = FailureKind::Open,
                       .missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
    };
    // A folder does not open as a file here; say what it is rather than "access denied".
    if (KindOfPath(path) == PathKind::Folder) return fail(ERROR_DIRECTORY);
    // Sharing everything lets other programs write, rename or delete the file while it is being
    // read.
    const HANDLE file = CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(GetLastError());
    system_->file = file;
    LARGE_INTEGER size{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) size_ = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

Result<std::size_t> InputFile::Read(char* buffer, std::size_t size) {
    // ReadFile takes a 32-bit count: a plain cast would turn a 4 GiB request into 0, which looks
    // like the end of input. A larger request is cut to 1 GiB, so callers must go by the returned
    // count.
    const DWORD ask = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD n = 0;
    if (!ReadFile(system_->file, buffer, ask, &n, nullptr)) {
        const DWORD error = GetLastError();
        // The writing end closed: the end of a pipe.
        if (error == ERROR_BROKEN_PIPE) return std::size_t{0};
        return Failure{.file = {}, .cause = win32::ErrorText(error), .kind = FailureKind::Open};
    }
    // Zero bytes from a successful read of a file is its end, the same answer as for a closed
    // pipe.
    return static_cast<std::size_t>(n);
}

}  // namespace colvane
